/*
 * Shows the first entry of the loaded pin list as a two-line strip and hides itself when there is
 * none for its chat. It keeps no copy of the pins: _render reads the holder's current state again
 * on each state change, chat change and font size change. The uncut line is kept apart from the
 * label, so a resize can shorten it afresh.
 */
#include "chatting/presentation/screens/routes/chat_detail/internal/pin_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "chatting/presentation/blocs/pin_chat/pin_chat_bloc.h"
#include "core/data/models/message_kind.h"
#include "core/utils/string_extension.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/relative_builder.h"

namespace chatting {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::ChattingStrings>;
}

PinBar::PinBar(PinChatBloc* pins, QWidget* parent) : QWidget(parent), _pins(pins) {
    setObjectName(QStringLiteral("pinBar"));
    // A QWidget subclass does not paint its style sheet's background and border without this.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("QWidget#pinBar { background: white; border-bottom: 1px solid %1; }")
            .arg(user_interface::cssColor(user_interface::colors::chatPaneBorder)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 8, 6);
    auto* icon = new QLabel(this);
    icon->setPixmap(
        user_interface::assetPixmap(QStringLiteral("assets/chat_icons/chat_pined.png"), {20, 20}));
    auto* text = new QVBoxLayout;
    // The texts in the layout scale of the text size: they follow it when it changes.
    _preview = new QLabel(this);
    _preview->setTextFormat(Qt::PlainText);
    _preview->setFont(user_interface::interFont(user_interface::sy(15), 500));
    _sender = new QLabel(this);
    _sender->setTextFormat(Qt::PlainText);
    _sender->setFont(user_interface::interFont(user_interface::sy(13)));
    _sender->setStyleSheet(QStringLiteral("color: %1;")
                               .arg(user_interface::cssColor(user_interface::colors::grey600)));
    text->addWidget(_preview);
    text->addWidget(_sender);
    _listButton = new QToolButton(this);
    _listButton->setObjectName(QStringLiteral("pinListButton"));
    _listButton->setText(user_interface::symbols::listLines());
    _listButton->setAutoRaise(true);
    connect(_listButton, &QToolButton::clicked, this, &PinBar::listRequested);
    row->addWidget(icon);
    row->addLayout(text, 1);
    row->addWidget(_listButton);
    hide();
    // The state passed in is ignored because _render reads it from the holder, which also lets
    // setChat and the font change call it with nothing at hand.
    if (_pins) _pins->listen(this, [this](const PinChatState&) { _render(); });
    // The preview is cut to the width of its new font.
    connect(&user_interface::FontSizeValue::instance(), &user_interface::FontSizeValue::changed,
            this, &PinBar::_render);
}

void PinBar::setChat(qint64 internalChatId) {
    _chatId = internalChatId;
    // Rendering at once matters when the pins of this chat are already loaded, as no state change
    // need follow.
    _render();
}

void PinBar::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Cuts from the full line, not from the label's text, so that words lost in a narrow window
    // come back when it widens.
    _preview->setText(_preview->fontMetrics().elidedText(_line, Qt::ElideRight,
                                                         std::max(120, _preview->width())));
}

void PinBar::_render() {
    const auto* loaded = _pins ? std::get_if<PinListLoaded>(&_pins->state()) : nullptr;
    // The holder's list may belong to another chat than the one shown, so its id must match before
    // anything is drawn. A destroyed holder leaves the pointer null and ends here too.
    if (!loaded || loaded->internalChatId != _chatId || loaded->pinList.data.empty()) {
        hide();
        return;
    }
    const auto& s = Strings::of(this);
    const auto& first = loaded->pinList.data.front();
    QString prefix;
    if (first.type == core::MessageKind::image || first.type == core::MessageKind::sendingImage)
        prefix = s.image + QStringLiteral(": ");
    else if (first.type == core::MessageKind::file)
        prefix = s.file + QStringLiteral(": ");
    else if (first.type == core::MessageKind::video)
        prefix = QStringLiteral("Video: ");
    // Plain text with runs of whitespace and line breaks folded into single spaces, to fit one
    // line.
    QString text = core::StringExtension::htmlText(first.content).simplified();
    if (text.isEmpty() && !first.fileName.basename.isEmpty()) text = first.fileName.basename;
    // The general text is a last resort, used only when there is no kind to name either. A video
    // without text or file name shows just "Video: ", while one with the file "a.mp4" shows
    // "Video: a.mp4".
    if (text.isEmpty() && prefix.isEmpty()) text = s.pinnedMessage;
    _line = prefix + text;
    // Measured from the parent, since the bar may still be hidden and its label not laid out yet.
    // The 120 set aside leaves room for the icon, button and margins: a parent of 500 gives 380,
    // and one of 200 gives 80, raised to 120.
    const int width = parentWidget() ? parentWidget()->width() - 120 : 0;
    _preview->setText(
        _preview->fontMetrics().elidedText(_line, Qt::ElideRight, std::max(120, width)));
    _sender->setText(first.senderName.isEmpty() ? s.messageFromUnknownSender
                                                : s.messageFrom + first.senderName);
    show();
}

}  // namespace chatting
