#include "platform/afx/FormatString.h"

#include "platform/win/DialogTemplate.h"

void AfxFormatString2(std::string& text, UINT id, const char* first, const char* second)
{
    const std::string format = LoadString(id);
    text.clear();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == '1' || format[i + 1] == '2')) {
            const char* argument = format[i + 1] == '1' ? first : second;
            text += argument ? argument : "";
            ++i;
        } else {
            text += format[i];
        }
    }
}
