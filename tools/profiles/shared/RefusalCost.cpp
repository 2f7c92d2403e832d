#include "tools/profiles/shared/RefusalCost.h"

std::string RefusalCost(const engine::XmlRefusal& refusal)
{
    if (refusal.reason == engine::XmlRefusal::Reason::NotWellFormed)
        return "; detection reads nothing from the file";
    return ": it reads no profile from the file, and detection changes nothing; saved as UTF-8 the file would be "
           "read";
}
