#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <optional>

#include "user_interface/style/style.h"
#include "user_interface/utils/relative_builder.h"

namespace user_interface {

enum class MyScaffoldType { normal, backgroundImage };

// The page frame of almost every screen: the layout scale for its content, an optional
// app bar (title, back button, trailing view), an optional collapsing header, the
// content (scrolling or filling the page), an optional background picture and an
// optional overlay above the page (the utility button group). It rebuilds its content
// when the text size changes.
class MyScaffold : public RelativeBuilder {
    Q_OBJECT

  public:
    using ContentBuilder = RelativeBuilder::Builder;
    using SectionsBuilder = std::function<QList<QWidget*>(QWidget* context, double height,
                                                          double width, const Scale& s)>;

    struct Params {
        MyScaffoldType type = MyScaffoldType::normal;
        std::optional<QString> title;  // present (even empty): the app bar is drawn
        bool showBack = false;
        double appBarTopPadding = 13;
        ContentBuilder appBarTrailingBuilder;
        std::function<void(QWidget* context)> onTapAppBar;
        ContentBuilder bodyBuilder;
        ContentBuilder headerBuilder;
        double headerHeight = 0;
        QColor headerColor = Qt::transparent;
        SectionsBuilder sectionsBuilder;
        bool scrollable = false;
        bool bodyOnly = false;
        bool roundedCorners = false;
        ContentBuilder overlayBuilder;
        Qt::Alignment overlayAlignment = Qt::AlignTop | Qt::AlignLeft;
        std::optional<QColor> backgroundColor;
        std::optional<QColor> bodyColor;
        QColor shadowColor = QColor::fromRgba(colors::shadow);
    };

    explicit MyScaffold(Params params, QWidget* parent = nullptr);

    const Params& params() const { return _p; }
    // The parts of the current build (nullptr when the page has none).
    QWidget* appBar() const { return _appBar; }
    QWidget* backButton() const { return _back; }
    QWidget* titleLabel() const { return _title; }
    QScrollArea* scrollArea() const { return _scroll; }
    QWidget* body() const { return _body; }
    QWidget* overlay() const { return _overlay; }
    QWidget* backgroundPicture() const { return _picture; }

  private:
    QWidget* _build(QWidget* context, double height, double width, const Scale& s);
    QWidget* _buildScrollArea(QWidget* context, double height, double width, const Scale& s);
    QWidget* _buildAppBar(QWidget* context, double height, double width, const Scale& s);

    Params _p;
    QPointer<QWidget> _appBar, _back, _title, _body, _overlay, _picture;
    QPointer<QScrollArea> _scroll;
};

}  // namespace user_interface
