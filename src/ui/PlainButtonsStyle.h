#pragma once

#include <QProxyStyle>

namespace tarn {

// The application's style with dialog buttons in one look: text only. Some desktop themes put
// icons on the OK and Cancel of Qt's button boxes and message boxes, while the dialogs that lay
// out their own buttons have none; the same dialog then looked different from its neighbour.
class PlainButtonsStyle : public QProxyStyle {
public:
    // On the desktop's own style.
    PlainButtonsStyle();
    // On `base`, which it takes over (for a test that brings its own).
    explicit PlainButtonsStyle(QStyle* base);

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    // Makes it the application's style; call once the application object exists.
    static void install();
};

} // namespace tarn
