#include "chatting/presentation/widgets/bottom_sheet/pinned_message_sheet.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "chatting/presentation/widgets/items/bubble_text.h"
#include "core/data/models/message_kind.h"
#include "core/utils/string_extension.h"
#include "foundation/launch/url_launcher.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/widgets/images/my_network_image.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/toast.h"

namespace chatting {

namespace {

using Strings = user_interface::LocalizationFacade<user_interface::ChattingStrings>;

// The texts of the language the sheet was opened in.
const user_interface::ChattingStrings& textsIn(bool vietnamese) {
    return user_interface::ChattingStrings::forLanguage(vietnamese ? user_interface::Language::vi
                                                                   : user_interface::Language::en);
}

bool isFileKind(qint64 type) {
    return core::MessageKind::isFile(type) || core::MessageKind::isVideo(type);
}

// A card that closes the sheet when tapped anywhere its links and file lines leave free.
class TapCard : public QWidget {
  public:
    TapCard(std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), _onTap(std::move(onTap)) {
        setAttribute(Qt::WA_StyledBackground);
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onTap)
            _onTap();
    }

  private:
    std::function<void()> _onTap;
};

QLabel* textLabel(const QString& text, QWidget* parent, bool muted = false) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    if (muted)
        label->setStyleSheet(QStringLiteral("color: %1;")
                                 .arg(user_interface::cssColor(user_interface::colors::grey600)));
    return label;
}

}  // namespace

QString PinnedShortForm::normalise(const QString& content) {
    static const QRegularExpression br(QStringLiteral("<br\\s*/?>"),
                                       QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bold(QStringLiteral("<b>(.*?)</b>"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression italic(QStringLiteral("<i>(.*?)</i>"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString text = content;
    text.replace(br, QStringLiteral("\n"));
    text.replace(bold, QStringLiteral("**\\1**"));
    text.replace(italic, QStringLiteral("_\\1_"));
    text.remove(tag);
    return text;
}

PinnedShortForm PinnedShortForm::of(const pin_list::PinItem& item) {
    const qint64 t = item.type;
    if (item.content.isEmpty() && t != 2 && t != -2 && !isFileKind(t)) return {};
    if (t == 2 && !item.href.isEmpty()) return {networkImage, item.href};
    if (t == -2 && !item.href.isEmpty()) return {localImage, item.href};
    if (isFileKind(t)) return {file, item.fileName.basename};
    const QString text = normalise(item.content);
    if (text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://")))
        return {link, text};
    static const QRegularExpression marks(
        QStringLiteral("(\\*{1,2}.*?\\*{1,2}|_{1,2}.*?_{1,2}|`.*?`|~~.*?~~|^\\s*[-*+] .*)"),
        QRegularExpression::MultilineOption);
    if (marks.match(text).hasMatch()) return {plain, text};
    if (core::StringExtension::isHtml(item.content))
        return {plain, core::StringExtension::htmlText(item.content)};
    if (text.isEmpty()) return {};
    return {mentions, text};
}

QString PinnedShortForm::fileIcon(const pin_list::PinItem& item) {
    static const QStringList known{"word", "excel", "apk",        "zip",
                                   "pdf",  "ipa",   "powerpoint", "mp4"};
    QString ext = item.fileName.extension.toLower();
    if (ext.startsWith(QLatin1Char('.'))) ext = ext.mid(1);
    if (known.contains(ext)) return QStringLiteral("assets/icons_message/%1.png").arg(ext);
    return {};
}

PinnedMessagesSheet::PinnedMessagesSheet(std::vector<pin_list::PinItem> pinnedMessages,
                                         OnUnpin onUnpin, QWidget* parent)
    : QWidget(parent), _items(std::move(pinnedMessages)), _onUnpin(std::move(onUnpin)) {
    const auto& s = Strings::of(this);
    _vietnamese = s.isVietnamese();
    setObjectName(QStringLiteral("pinnedMessagesSheet"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#pinnedMessagesSheet { background: white; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);

    auto* handle = new QWidget(this);
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;")
                              .arg(user_interface::cssColor(user_interface::colors::chatHandle)));
    column->addWidget(handle, 0, Qt::AlignHCenter);

    auto* titleRow = new QHBoxLayout;
    auto* title = new QLabel(s.pinList, this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    title->setFont(bold);
    _edit = new QToolButton(this);
    _edit->setObjectName(QStringLiteral("pinEdit"));
    _edit->setText(user_interface::symbols::pencil());
    _edit->setAutoRaise(true);
    connect(_edit, &QToolButton::clicked, this, [this] { _setEditing(!_isEditing); });
    titleRow->addWidget(title);
    titleRow->addWidget(_edit);
    titleRow->addStretch();
    column->addLayout(titleRow);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("pinCards"));
    list->setAttribute(Qt::WA_StyledBackground);
    list->setStyleSheet(QStringLiteral("QWidget#pinCards { background: white; }"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const auto& item : _items) rows->addWidget(_buildCard(item));
    rows->addStretch();
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    _setEditing(false);
}

void PinnedMessagesSheet::_setEditing(bool editing) {
    _isEditing = editing;
    _edit->setStyleSheet(
        QStringLiteral("color: %1; font-size: 18px;")
            .arg(user_interface::cssColor(editing ? user_interface::colors::failRed
                                                  : user_interface::colors::grey800)));
    for (auto* d : _deletes) d->setVisible(editing);
}

QWidget* PinnedMessagesSheet::_buildCard(const pin_list::PinItem& item) {
    auto* card = new TapCard([this] { _close(); }, this);
    card->setObjectName(QStringLiteral("pinCard"));
    card->setStyleSheet(QStringLiteral("QWidget#pinCard { border-bottom: 1px solid %1; }")
                            .arg(user_interface::cssColor(user_interface::colors::chatPinRule)));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(4, 8, 4, 8);
    auto* left = new QVBoxLayout;
    left->addWidget(_buildMessageContent(item, card));
    const QString from = item.senderName.isEmpty()
                             ? textsIn(_vietnamese).messageFromUnknownSender
                             : textsIn(_vietnamese).messageFrom + item.senderName;
    auto* sender = textLabel(from, card, true);
    sender->setObjectName(QStringLiteral("pinSender"));
    left->addWidget(sender);
    row->addLayout(left, 1);
    auto* remove = new QToolButton(card);
    remove->setObjectName(QStringLiteral("pinDelete"));
    remove->setAutoRaise(true);
    remove->setIcon(
        QIcon(user_interface::assetPixmap(QStringLiteral("assets/icons/trash.png"), {22, 22},
                                          QColor::fromRgba(user_interface::colors::failRed))));
    remove->setText(user_interface::symbols::wastebasket());
    const qint64 chatId = item.internalChatId, messageId = item.id;
    connect(remove, &QToolButton::clicked, this, [this, chatId, messageId] {
        // the opener reports how the removal went; the sheet does not wait for it
        if (_onUnpin) _onUnpin(chatId, messageId);
        _close();
    });
    _deletes.push_back(remove);
    row->addWidget(remove, 0, Qt::AlignVCenter);
    _cards.push_back(card);
    return card;
}

QWidget* PinnedMessagesSheet::_buildMessageContent(const pin_list::PinItem& item, QWidget* parent) {
    const PinnedShortForm form = PinnedShortForm::of(item);
    const int maxWidth = int((window() ? window()->width() : 800) * 0.72);
    switch (form.kind) {
        case PinnedShortForm::placeholder: {
            auto* l = textLabel(Strings::of(this).pinnedMessage, parent, true);
            l->setObjectName(QStringLiteral("pinText"));
            return l;
        }
        case PinnedShortForm::networkImage: {
            user_interface::MyNetworkImage::Params p;
            p.url = form.text;
            p.width = 60;
            p.height = 60;
            p.radius = 6;
            auto* box = new QWidget(parent);
            auto* stack = new QVBoxLayout(box);
            stack->setContentsMargins(0, 0, 0, 0);
            auto* image = new user_interface::MyNetworkImage(p, box);
            image->setObjectName(QStringLiteral("pinImage"));
            QWidget* error = _imageErrorWidget(box);
            error->hide();
            stack->addWidget(image, 0, Qt::AlignLeft);
            stack->addWidget(error, 0, Qt::AlignLeft);
            const auto follow = [image, error] {
                const bool failed =
                    image->picture().status() == user_interface::NetworkPicture::Status::failed;
                image->setVisible(!failed);
                error->setVisible(failed);
            };
            connect(&image->picture(), &user_interface::NetworkPicture::changed, box, follow);
            follow();
            return box;
        }
        case PinnedShortForm::localImage: {
            const QPixmap pm(form.text);
            if (pm.isNull()) return _imageErrorWidget(parent);
            auto* l = new QLabel(parent);
            l->setObjectName(QStringLiteral("pinImage"));
            l->setPixmap(pm.scaled(60, 60, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                             .copy(0, 0, 60, 60));
            return l;
        }
        case PinnedShortForm::file:
            return _renderFileField(item, parent);
        case PinnedShortForm::link: {
            auto* l = new QLabel(parent);
            l->setObjectName(QStringLiteral("pinLink"));
            l->setTextFormat(Qt::RichText);
            l->setWordWrap(true);
            l->setMaximumWidth(maxWidth);
            l->setText(QStringLiteral("<a href=\"#\" style=\"color:%1\">%2</a>")
                           .arg(user_interface::cssColor(user_interface::colors::linkBlue),
                                form.text.toHtmlEscaped()));
            const QString url = form.text;
            connect(l, &QLabel::linkActivated, this, [this, url] { _tapUrl(url); });
            return l;
        }
        case PinnedShortForm::plain: {
            auto* l = textLabel(form.text, parent);
            l->setObjectName(QStringLiteral("pinText"));
            l->setMaximumWidth(maxWidth);
            return l;
        }
        case PinnedShortForm::mentions: {
            // built from escaped pieces: the content is the sender's, never markup
            static const QRegularExpression mention(BubbleText::mentionPattern(),
                                                    QRegularExpression::UseUnicodePropertiesOption);
            QString html;
            qsizetype at = 0;
            for (auto it = mention.globalMatch(form.text); it.hasNext();) {
                const auto m = it.next();
                html += form.text.mid(at, m.capturedStart() - at).toHtmlEscaped();
                html += QStringLiteral("<span style=\"color:%1\">%2</span>")
                            .arg(user_interface::cssColor(user_interface::colors::linkBlue),
                                 m.captured().toHtmlEscaped());
                at = m.capturedEnd();
            }
            html += form.text.mid(at).toHtmlEscaped();
            html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
            auto* l = new QLabel(parent);
            l->setObjectName(QStringLiteral("pinText"));
            l->setTextFormat(Qt::RichText);
            l->setWordWrap(true);
            l->setMaximumWidth(maxWidth);
            l->setText(html);
            l->setAttribute(Qt::WA_TransparentForMouseEvents);  // a tap is the card's
            return l;
        }
    }
    return new QWidget(parent);
}

QWidget* PinnedMessagesSheet::_imageErrorWidget(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("pinImageError"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    QPixmap icon = user_interface::assetPixmap(QStringLiteral("assets/icons/image.png"), {20, 20},
                                               QColor::fromRgba(user_interface::colors::grey500));
    {
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromRgba(user_interface::colors::grey600), 2));
        const QSizeF size = icon.deviceIndependentSize();
        p.drawLine(QPointF(size.width() * 0.1, size.height() * 0.9),
                   QPointF(size.width() * 0.9, size.height() * 0.1));
    }
    auto* glyph = new QLabel(line);
    glyph->setPixmap(icon);
    auto* text = new QLabel(line);
    text->setObjectName(QStringLiteral("pinImageErrorText"));
    text->setTextFormat(Qt::PlainText);
    text->setStyleSheet(QStringLiteral("color: %1;")
                            .arg(user_interface::cssColor(user_interface::colors::grey600)));
    text->setText(textsIn(_vietnamese).cannotLoadTheImage);
    row->addWidget(glyph);
    row->addWidget(text);
    row->addStretch();
    return line;
}

QWidget* PinnedMessagesSheet::_renderFileField(const pin_list::PinItem& item, QWidget* parent) {
    auto* line = new QToolButton(parent);
    line->setObjectName(QStringLiteral("pinFile"));
    line->setAutoRaise(true);
    line->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const QString icon = PinnedShortForm::fileIcon(item);
    if (!icon.isEmpty()) line->setIcon(QIcon(user_interface::assetPixmap(icon, {32, 32})));
    const QString glyph = icon.isEmpty() ? (core::MessageKind::isVideo(item.type)
                                                ? user_interface::symbols::playTriangle()
                                                : user_interface::symbols::downloadArrow()) +
                                               u' '
                                         : QString();
    const QString size = item.size.isEmpty() ? textsIn(_vietnamese).file : item.size;
    QStringList lines;
    if (!item.fileName.basename.isEmpty()) lines << item.fileName.basename;
    lines << size;
    line->setText(glyph + lines.join(QLatin1Char('\n')));
    line->setIconSize({32, 32});
    const QString href = item.href;
    connect(line, &QToolButton::clicked, this, [this, href] {
        if (!href.isEmpty()) _tapUrl(href);
    });
    return line;
}

void PinnedMessagesSheet::_tapUrl(const QString& url) {
    // only web and mail addresses reach the system's opener
    if (!foundation::UrlLauncher::open(QUrl(url)))
        user_interface::MyToast::show(textsIn(_vietnamese).error,
                                      user_interface::MyToastType::fail);
}

void PinnedMessagesSheet::_close() {
    Q_EMIT closed();
    if (!foundation::Navigator::closeRouteOf(this)) hide();
}

int PinnedMessagesSheet::_windowHeight() const {
    // The area the sheet's route covers (the window, or the navigator it was opened on).
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const foundation::OverlayFrame*>(w)) return std::max(w->height(), 1);
    const QWidget* w = window();
    return w && w != this ? w->height() : std::max(height(), 1);
}

void PinnedMessagesSheet::setShare(double share) {
    _share = std::clamp(share, minShare, maxShare);
    // The card around the sheet adds its own margins to the height asked for.
    int extra = 0;
    if (QWidget* card = parentWidget(); card && card->layout()) {
        const QMargins m = card->layout()->contentsMargins();
        extra = m.top() + m.bottom();
    }
    setFixedHeight(std::max(1, int(_share * _windowHeight()) - extra));
}

void PinnedMessagesSheet::mousePressEvent(QMouseEvent* event) {
    // What no control under the pointer takes drags the sheet taller or shorter.
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    _pressY = event->globalPosition().y();
    _pressShare = _share;
    _dragged = false;
    event->accept();
}

void PinnedMessagesSheet::mouseMoveEvent(QMouseEvent* event) {
    if (!_pressY) return QWidget::mouseMoveEvent(event);
    const double dy = event->globalPosition().y() - *_pressY;
    if (!_dragged && std::abs(dy) < QApplication::startDragDistance()) return;
    _dragged = true;
    setShare(_pressShare - dy / _windowHeight());
    event->accept();
}

void PinnedMessagesSheet::mouseReleaseEvent(QMouseEvent* event) {
    if (!_pressY) return QWidget::mouseReleaseEvent(event);
    const double dy = event->globalPosition().y() - *_pressY;
    _pressY.reset();
    event->accept();
    // Pulled down past its least height by a third of it: the sheet goes.
    if (_dragged && _pressShare - dy / _windowHeight() < minShare * 2 / 3) _close();
}

QWidget* PinnedMessagesSheet::show(QWidget* context, std::vector<pin_list::PinItem> pinnedMessages,
                                   OnUnpin onUnpin) {
    QPointer<PinnedMessagesSheet> made;
    auto* route = user_interface::MyBottomSheet::showContent(
        context,
        [&made, items = std::move(pinnedMessages), onUnpin](QWidget* parent) mutable {
            made = new PinnedMessagesSheet(std::move(items), onUnpin, parent);
            return made.data();
        },
        user_interface::Scale::current(), QStringLiteral("pinnedMessages"), maxShare);
    if (!route || !made) return nullptr;
    made->setShare(initialShare);
    return made.data();
}

}  // namespace chatting

#include "moc_pinned_message_sheet.cpp"
