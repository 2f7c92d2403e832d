// What detection decides, step by step, told to whoever watches it. The
// program itself watches nothing: it passes no observer, and detection only
// tests the pointer where it decides. The profile database tool passes one to
// explain a detection.
#pragma once

#include <cstdint>
#include <string>

#include "engine/XmlDocument.h"

// How the identity pass judged one profile.
enum class IdentityOutcome {
    NoVendor,          // no "Vendor" element
    VendorUnreadable,  // "Vendor" is no decimal number
    OtherVendor,
    NoModel,
    ListEnded,  // a token that is no number ended the "Model" list
    NotListed,  // the device id is not in the list
    Matched,
};

// How the description pass judged one profile.
enum class SearchOutcome {
    NoPattern,  // no "Search" element
    EmptyPattern,
    BadPattern,  // the pattern does not compile
    NoMatch,
    Matched,
    SearchFailed,  // the search itself gave up (its complexity limit); detection stops
};

// How one "Memory" element of the applied profile was judged.
enum class MemoryOutcome {
    NoSize,      // "size" absent or empty
    NotANumber,  // the size is not wholly one of its two forms
    OutOfRange,  // the video memory lies outside the size's range
    Applies,
};

// One setting element found and read.
struct SettingStep {
    const char* name;
    XmlNode node;
    bool read;             // false: the text was no number or boolean; the field kept its value
    std::uint32_t value;   // as read: the number's bits, or 0/1
    std::uint32_t limit;   // the cap a number was held to (numbers with a limit only)
    std::uint32_t stored;  // what the field holds afterwards (its bits)
};

class IDetectObserver {
public:
    // No "Profiles" element on top: detection changes nothing.
    virtual void OnNoProfiles() = 0;
    virtual void OnAdapter(std::uint32_t vendorId, std::uint32_t deviceId) = 0;
    // `token`: the token that ended the list (ListEnded only).
    virtual void OnIdentity(XmlNode profile, IdentityOutcome outcome, const std::string& token) = 0;
    virtual void OnDescription(const std::string& lowered) = 0;
    // `pattern` lowered; `error` is the pattern compiler's or the search's
    // message (BadPattern and SearchFailed only).
    virtual void OnSearch(XmlNode profile, SearchOutcome outcome, const std::string& pattern,
                          const std::string& error) = 0;
    virtual void OnFallback() = 0;
    // The profile base has been set; the profile's own settings follow.
    virtual void OnApplyProfile(XmlNode profile) = 0;
    virtual void OnSetting(const SettingStep& step) = 0;
    virtual void OnVideoMemory(std::uint64_t memory) = 0;
    // For an applying element its settings follow.
    virtual void OnMemory(XmlNode memory, const std::string& size, MemoryOutcome outcome) = 0;

protected:
    ~IDetectObserver() = default;
};
