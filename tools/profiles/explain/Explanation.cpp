#include "tools/profiles/explain/Explanation.h"

namespace explain {

const char* Word(IdentityOutcome outcome)
{
    switch (outcome) {
        case IdentityOutcome::NoVendor: return "no Vendor";
        case IdentityOutcome::VendorUnreadable: return "Vendor is no decimal number";
        case IdentityOutcome::OtherVendor: return "another vendor";
        case IdentityOutcome::NoModel: return "no Model";
        case IdentityOutcome::ListEnded: return "the Model list ended at a token that is no number";
        case IdentityOutcome::NotListed: return "the device is not listed";
        case IdentityOutcome::Matched: return "matched";
    }
    return "";
}

const char* Word(SearchOutcome outcome)
{
    switch (outcome) {
        case SearchOutcome::NoPattern: return "no Search";
        case SearchOutcome::EmptyPattern: return "empty pattern";
        case SearchOutcome::BadPattern: return "does not compile";
        case SearchOutcome::NoMatch: return "no match";
        case SearchOutcome::Matched: return "matched";
        case SearchOutcome::SearchFailed: return "the search gave up";
    }
    return "";
}

const char* Word(MemoryOutcome outcome)
{
    switch (outcome) {
        case MemoryOutcome::NoSize: return "no size";
        case MemoryOutcome::NotANumber: return "not wholly a size";
        case MemoryOutcome::OutOfRange: return "does not apply";
        case MemoryOutcome::Applies: return "applies";
    }
    return "";
}

}  // namespace explain
