#pragma once

#include <QFontMetricsF>
#include <QTextDocument>
#include <QUrl>
#include <memory>
#include <optional>

#include "chatting/presentation/widgets/items/bubble_layout.h"
#include "user_interface/presentation/localization/chatting_strings.h"

// The builder of a bubble's layout, shared by the files that lay the bubble out: the rows
// around the bubble (bubble_layout.cpp), its media (bubble_media_layout.cpp) and its text
// (bubble_text_layout.cpp).

namespace chatting {

// A text document that shows pictures of outside HTML from the message view's resources.
class BubbleDocument : public QTextDocument {
  public:
    BubbleDocument(const BubbleResources* res, double maxWidth) : _res(res), _maxWidth(maxWidth) {}
    QStringList urls;

  protected:
    QVariant loadResource(int type, const QUrl& name) override;

  private:
    const BubbleResources* _res;
    double _maxWidth;
};

const user_interface::ChattingStrings& stringsOf(const BubbleStyle& st);

// Builds one layout; the member functions follow the bubble from the top down.
struct BubbleLayoutBuilder {
    const BubbleMessage& m;
    const BubbleGrouping& g;
    const BubbleStyle& st;
    double width;
    bool expanded;
    std::optional<double> progress;
    BubbleLayout& L;
    const user_interface::ChattingStrings& s = stringsOf(st);

    double sx(double v) const { return st.scale.sx ? st.scale.sx(v) : v; }
    double sy(double v) const { return st.scale.sy ? st.scale.sy(v) : v; }
    bool social() const { return m.source == BubbleMessage::Source::social; }
    bool systemLayout() const { return !social() && m.isSystemSender(); }

    static double textWidth(const QString& text, const QFont& f) {
        return QFontMetricsF(f).horizontalAdvance(text);
    }

    void addText(QRectF r, const QString& text, QColor c, double size, int weight = 400,
                 int flags = Qt::AlignLeft | Qt::AlignVCenter, bool italic = false) {
        L._texts.push_back({r, text, c, size, weight, italic, flags});
    }

    // The bubble from the top down: the date chip, the notices, the bubble's row.
    double dateChip(double y, const QString& text);
    double build();
    double bubbleRow(double y);
    bool showsQuote() const;

    // The content by kind: a picture, a video, a file card, or text.
    double content(double x, double y, double maxW, double& innerW);
    double image(double x, double y, double maxW, double& innerW, const QString& key, bool network);
    double video(double x, double y, double maxW, double& innerW);
    double fileCard(double x, double y, double maxW, double& innerW);
    std::shared_ptr<QTextDocument> makeDoc(const QString& rich, double size, double maxW,
                                           QColor colour = Qt::black);
    double textBody(double x, double y, double maxW, double& innerW);
    double markdownCard(double x, double y, double maxW, double& innerW, const QString& text);

    const BubbleResources* resources = nullptr;
};

}  // namespace chatting
