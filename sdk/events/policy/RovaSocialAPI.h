#pragma once
// A social profile formatter: gender, birthday (as "yyyy:MM:dd"), marital status and age in
// whole years, written to the SDK log as JSON. FB reads birthdays as month/day[/year], VK as
// day.month.year. Nothing is sent to the plug-in.
#include <string>

namespace RovaEvents {

class RovaSocialAPI {
  public:
    virtual ~RovaSocialAPI() = default;

    // Stores the text (none becomes empty); returns this profile for chaining.
    RovaSocialAPI& SetGender(const char* gender);
    RovaSocialAPI& SetMaritalStatus(const char* maritalStatus);
    // Reads the birthday in the network's form; an unreadable or impossible date leaves both
    // birthday and age empty.
    virtual RovaSocialAPI& SetBirthday(const std::string& birthday) = 0;
    // The profile is complete: SetNativeSDK.
    void ConfigureFinished();
    // Writes "json social: " + the profile's JSON through the SDK logger and switches the
    // bridge's debug lines on.
    void SetNativeSDK();

    std::string gender;
    std::string birthday;
    std::string maritalStatus;
    std::string age;

  protected:
    // Stores year (0 for none), month and day when they make a date; clears both otherwise.
    void StoreBirthday(int year, int month, int day, bool withYear);
    void ClearBirthday();
};

class FB : public RovaSocialAPI {
  public:
    // "MM/dd/yyyy" or "MM/dd" (empty parts dropped).
    FB& SetBirthday(const std::string& birthday) override;
    FB& SetGender(const char* value) {
        RovaSocialAPI::SetGender(value);
        return *this;
    }
    FB& SetMaritalStatus(const char* value) {
        RovaSocialAPI::SetMaritalStatus(value);
        return *this;
    }
};

class VK : public RovaSocialAPI {
  public:
    // "dd.MM.yyyy" only (empty parts dropped).
    VK& SetBirthday(const std::string& birthday) override;
    VK& SetGender(const char* value) {
        RovaSocialAPI::SetGender(value);
        return *this;
    }
    VK& SetMaritalStatus(const char* value) {
        RovaSocialAPI::SetMaritalStatus(value);
        return *this;
    }
};

}  // namespace RovaEvents
