/*
 * Gathers the parts of an ad request through chained calls and hands the result out by value.
 */
#pragma once

#include <string>

#include "AdRequest.h"

class AdRequestBuilder {
public:
    AdRequestBuilder& AddTestDevice(const std::string& device);
    AdRequestBuilder& AddKeyword(const std::string& keyword);
    AdRequestBuilder& SetGender(AdGender gender);
    AdRequestBuilder& SetBirthday(int year, int month, int day);
    AdRequestBuilder& TagForChildDirectedTreatment(bool childDirected);
    AdRequestBuilder& AddExtra(const std::string& key, const std::string& value);
    /* A copy: the builder can go on and build again without changing earlier requests. */
    AdRequest Build() const { return request; }

private:
    AdRequest request;
};
