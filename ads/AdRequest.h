#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

enum class AdGender { Unknown, Male, Female };

// What one ad load asks the service for. Made by AdRequestBuilder.
class AdRequest {
public:
    struct Date {
        int year = 0;
        int month = 0;
        int day = 0;
        bool operator==(const Date&) const = default;
    };

    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    AdGender gender = AdGender::Unknown;
    std::optional<Date> birthday;
    std::optional<bool> childDirected;  // unset: not tagged either way
    std::map<std::string, std::string> extras;

    bool operator==(const AdRequest&) const = default;
};
