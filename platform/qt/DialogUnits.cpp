#include "platform/qt/DialogUnits.h"

#include <QFontMetrics>

namespace qtui {

namespace {

constexpr const char* kFamily = "DejaVu Sans Condensed";
constexpr int kTemplatePointSize = 8;
constexpr int kTracking = 96;  // percent

int RoundDiv(int value, int divisor)
{
    // Round half away from zero, as MulDiv does.
    return value >= 0 ? (2 * value + divisor) / (2 * divisor) : -((-2 * value + divisor) / (2 * divisor));
}

}  // namespace

QFont DialogFont(const win::DialogFont& templateFont)
{
    QFont font(kFamily);
    font.setPointSize(templateFont.pointSize > 0 ? templateFont.pointSize : kTemplatePointSize);
    font.setWeight(templateFont.weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(templateFont.italic != 0);
    // DejaVu's Cyrillic letters run about 5 % wider against its Latin ones
    // than the Windows dialog font's do; the base units come from the Latin
    // letters, so the Russian texts are set a little tighter to fit the
    // boxes the templates drew for them. The base units stay 6 x 13.
    font.setLetterSpacing(QFont::PercentageSpacing, kTracking);
    // Never substitute silently: a missing font must show, not reflow.
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}

QFont DialogFont()
{
    return DialogFont(win::DialogFont{kFamily, kTemplatePointSize, 0, 0, 0});
}

DialogUnits::DialogUnits(const QFont& font)
{
    // The base units as Windows derives them from a dialog's font: the
    // average width of the 52 Latin letters, rounded, and the font's height.
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_baseX = (letters / 26 + 1) / 2;
    m_baseY = metrics.height();
}

int DialogUnits::X(int dlu) const
{
    return RoundDiv(dlu * m_baseX, 4);
}

int DialogUnits::Y(int dlu) const
{
    return RoundDiv(dlu * m_baseY, 8);
}

QRect DialogUnits::ToPixels(const win::DialogRect& rect) const
{
    return QRect(X(rect.x), Y(rect.y), X(rect.cx), Y(rect.cy));
}

}  // namespace qtui
