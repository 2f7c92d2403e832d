// Fusion with the check box and radio button measures of a Windows dialog:
// a 13-pixel indicator and a narrow gap before the text, which the
// templates' check box widths are drawn for.
#pragma once

#include <QProxyStyle>

namespace qtui {

class DialogStyle : public QProxyStyle {
public:
    DialogStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

}  // namespace qtui
