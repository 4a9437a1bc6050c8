/*
 * Fills one AdRequest in place, each setter returning the builder itself so that calls can be
 * chained.
 */
#include "AdRequestBuilder.h"

AdRequestBuilder& AdRequestBuilder::AddTestDevice(const std::string& device) {
    request.testDevices.push_back(device);
    return *this;
}

AdRequestBuilder& AdRequestBuilder::AddKeyword(const std::string& keyword) {
    request.keywords.push_back(keyword);
    return *this;
}

AdRequestBuilder& AdRequestBuilder::SetGender(AdGender gender) {
    request.gender = gender;
    return *this;
}

AdRequestBuilder& AdRequestBuilder::SetBirthday(int year, int month, int day) {
    request.birthday = AdRequest::Date{year, month, day};
    return *this;
}

AdRequestBuilder& AdRequestBuilder::TagForChildDirectedTreatment(bool childDirected) {
    // False still sets the optional, which differs from leaving the request untagged.
    request.childDirected = childDirected;
    return *this;
}

AdRequestBuilder& AdRequestBuilder::AddExtra(const std::string& key, const std::string& value) {
    // A repeated key overwrites its earlier value, while repeated keywords and test devices are
    // kept.
    request.extras[key] = value;
    return *this;
}
