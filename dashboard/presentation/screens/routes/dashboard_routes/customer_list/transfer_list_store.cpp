/*
 * Lets the agent choose a store of the campaign, then one of its employees, and hands the given
 * contacts over with a note. Data arrives through two listened holders: the store list rebuilds
 * the headers, the user list rebuilds the panel under the open one. Headers, store ids and marks
 * share one index, the store's place in the list, and the layout follows the same order. A tapped
 * employee leads through the note dialog to the transfer call and then to the result popup. After
 * each wait the code checks that the page still exists before touching it.
 */
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_list/transfer_list_store.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/services/connectivity.h"
#include "dashboard/domain/repositories/campaign_repositories.h"
#include "dashboard/presentation/blocs/campaign_store_bloc.h"
#include "dashboard/presentation/blocs/contacts/tranfers_agent_bloc.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_list/contact_actions.h"
#include "dashboard/presentation/widgets/contacts/contact_background.h"
#include "dashboard/presentation/widgets/contacts/contact_looks.h"
#include "dashboard/presentation/widgets/progress_ring.h"
#include "foundation/async/spawn.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/presentation/localization/core_strings.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/follow_language.h"
#include "user_interface/presentation/widgets/appbar_custom1.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

namespace looks = style::contacts;
using user_interface::MyToast;
using user_interface::MyToastType;

namespace {

// The written return type keeps this a reference into `s`; with plain deduction the visitor would
// return a copy. The result lives only as long as `s` does, and each state must be usable as
// CampaignStoreData.
const CampaignStoreData& storeData(const CampaignStoreState& s) {
    return std::visit([](const auto& v) -> const CampaignStoreData& { return v; }, s);
}

void closeDialogOf(QWidget* w) { foundation::Navigator::closeRouteOf(w); }

// Takes over `content`, which becomes a child of the frame when it joins the layout. The style
// names the frame's own id, so the white ground and round corners don't spread to the widgets
// inside.
QWidget* card(QWidget* content) {
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("ContactDialog"));
    frame->setStyleSheet(QStringLiteral("#ContactDialog{background:white;border-radius:10px}"));
    auto* column = new QVBoxLayout(frame);
    column->addWidget(content);
    frame->setMinimumWidth(320);
    return frame;
}

}  // namespace

TransferListStore::TransferListStore(QList<qint64> idsCampaignPhonestock, qint64 idCampaign,
                                     QWidget* parent)
    : QWidget(parent), _ids(std::move(idsCampaignPhonestock)), _idCampaign(idCampaign) {
    // Left open across a language switch, the page takes the new one at once.
    user_interface::followLanguage(this);
    setObjectName(QStringLiteral("TransferListStore"));
    const auto& s = ModuleLocalization::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new user_interface::AppbarCustom1(s.changeEmployee,
                                                        user_interface::Scale::current(), this));
    auto* title = new QLabel(s.selectEmployee, this);
    title->setStyleSheet(QStringLiteral("background:%1;color:white;font-weight:bold;padding:8px")
                             .arg(QColor(looks::accent).name()));
    column->addWidget(title);
    auto* scroll = new QScrollArea(this);
    // Lets the list follow the width of the page; otherwise the scroll area would leave it at its
    // own size.
    scroll->setWidgetResizable(true);
    auto* list = new QWidget(scroll);
    _stores = new QVBoxLayout(list);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    // This editor stays hidden and only stores the note between dialogs. The visible editor in the
    // note dialog starts from its text and writes each change back.
    _note = new QPlainTextEdit;
    _note->setParent(this);
    _note->hide();

    auto& scope = foundation::Scope::of(this);
    // Listening comes before the fetch, so the states the request brings about reach _drawStores.
    if (auto* stores = scope.findOrBuild<CampaignStoreBloc>()) {
        stores->listen(this, [this](const CampaignStoreState& st) { _drawStores(st); });
        stores->add(FetchCampaignStore{_idCampaign});
    }
    // The state passed in is ignored because _drawUsers reads the holder itself; it is also called
    // from toggleDropdown and tapUser, where no state is at hand.
    if (auto* users = scope.findOrBuild<UserStoreBloc>())
        users->listen(this, [this](const UserStoreState&) { _drawUsers(); });
}

// Rebuilds the list from nothing on each store state. Marks are kept by position, and the new list
// may hold other stores in those positions, so the marks and the open store are dropped as well.
void TransferListStore::_drawStores(const CampaignStoreState& st) {
    while (auto* item = _stores->takeAt(0)) {
        // The stretch at the end has no widget; deleting the null pointer it gives does nothing.
        delete item->widget();
        delete item;
    }
    // The user panel sits in the same layout, so the loop above has already deleted it. Without
    // this reset the next _drawUsers would delete it a second time.
    _users = nullptr;
    _open = -1;
    _marked.clear();
    _storeIds.clear();
    _headers.clear();
    if (std::holds_alternative<CampaignStoreLoading>(st)) {
        _stores->addWidget(new ProgressRing(QColor::fromRgba(looks::accent), 2), 0,
                           Qt::AlignCenter);
        return;
    }
    const auto& data = storeData(st);
    // The list was emptied above, so a state for a different campaign leaves the page blank until
    // the right one comes.
    if (data.campaignId != _idCampaign) return;  // another campaign's stores
    for (int i = 0; i < int(data.campaignStore.data.size()); ++i) {
        const auto& store = data.campaignStore.data[std::size_t(i)];
        // The id, the mark slot and the header are added together in each round. Skipping a store
        // for just one of them would shift all later indexes.
        _storeIds.push_back(store.idStore);
        _marked.emplace_back();
        auto* header = new QPushButton(store.storeName);
        header->setObjectName(QStringLiteral("Store%1").arg(i));
        header->setFlat(true);
        _headers.push_back(header);
        connect(header, &QPushButton::clicked, this, [this, i] {
            const QPointer<TransferListStore> self(this);
            // The page and the index go in as arguments, which the coroutine copies into its own
            // frame. As captures they would die with this temporary lambda at the first wait.
            foundation::spawn([](QPointer<TransferListStore> self, int i) -> QCoro::Task<> {
                const bool online = co_await onlineOrTold(self);
                // The page may have closed during the connection check. If the stores were redrawn
                // meanwhile, `i` may be out of range, which toggleDropdown checks for itself.
                if (!self || !online) co_return;
                self->toggleDropdown(i);
            }(self, i));
        });
        _stores->addWidget(header);
    }
    // Takes up the spare height, so the headers stay together at the top. It must remain last,
    // behind the header positions that _drawUsers counts on.
    _stores->addStretch(1);
    _showArrows();
}

// Each store's arrow: down while its dropdown is open, up while it is closed.
void TransferListStore::_showArrows() {
    const int side = int(user_interface::sy(20));
    for (int i = 0; i < int(_headers.size()); ++i) {
        // The headers are held as QPointers, so one that has been destroyed reads as null here.
        if (!_headers[std::size_t(i)]) continue;
        const QString icon = i == _open ? QStringLiteral("assets/icons/icon_dropdown.png")
                                        : QStringLiteral("assets/icons/icon_drop_up.png");
        _headers[std::size_t(i)]->setIcon(QIcon(
            user_interface::assetPixmap(icon, QSizeF(side, side), QColor(), devicePixelRatioF())));
        _headers[std::size_t(i)]->setIconSize(QSize(side, side));
        // Keeps the icon's path on the button, since a QIcon made from a pixmap can't tell which
        // picture it came from.
        _headers[std::size_t(i)]->setProperty("arrow", icon);
    }
}

void TransferListStore::toggleDropdown(int index) {
    if (index < 0 || index >= int(_storeIds.size())) return;
    // With store 0 open, index 2 closes store 0 and opens store 2; index 2 again gives -1, no open
    // store.
    _open = _open == index ? -1 : index;
    _showArrows();
    if (auto* users = foundation::Scope::of(this).findOrBuild<UserStoreBloc>())
        users->add(FetchUserStore{_storeIds[std::size_t(index)]});
    // Draws at once without waiting for the holder, so the panel appears with its ring, or goes
    // away when the store was closed.
    _drawUsers();
}

// None stands both for a store without a mark and for an index outside the list.
std::optional<int> TransferListStore::markedRow(int index) const {
    if (index < 0 || index >= int(_marked.size())) return std::nullopt;
    return _marked[std::size_t(index)];
}

void TransferListStore::_drawUsers() {
    // Deleting the panel also takes it out of the layout, so the headers are back at positions 0,
    // 1, 2 and so on before the new panel goes in. With no panel this does nothing.
    delete _users;
    _users = nullptr;
    if (_open < 0) return;
    auto* users = foundation::Scope::of(this).findOrBuild<UserStoreBloc>();
    _users = new QWidget;
    _users->setObjectName(QStringLiteral("StoreUsers"));
    _users->setAttribute(Qt::WA_StyledBackground);
    _users->setStyleSheet(QStringLiteral("#StoreUsers{background:%1;}")
                              .arg(user_interface::cssColor(looks::detailBack)));
    auto* column = new QVBoxLayout(_users);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The holder may still have the users of the store opened before. If it holds store 7 while
    // store 9 is open, the ids differ and the ring shows until the users of store 9 arrive.
    const bool loaded = users && std::holds_alternative<UserStoreLoaded>(users->state()) &&
                        users->data().storeId == _storeIds[std::size_t(_open)];
    if (!loaded) {
        column->addWidget(new ProgressRing(QColor::fromRgba(looks::accent), 2, _users), 0,
                          Qt::AlignCenter);
    } else {
        // Missing data counts as an empty list, so both cases end in the "no data" text.
        const auto list = users->data().orderStore.data.value_or(std::vector<UserStoreList>{});
        if (list.empty()) {
            auto* none = new QLabel(ModuleLocalization::of(this).noData, _users);
            none->setStyleSheet(
                QStringLiteral("color:%1;").arg(user_interface::cssColor(looks::label)));
            column->addWidget(none, 0, Qt::AlignCenter);
        }
        const std::optional<int> marked = markedRow(_open);
        for (int r = 0; r < int(list.size()); ++r) {
            // The code on the left in grey, the name on the right on one line; the marked
            // row on a darker grey, a divider under each.
            auto* row = new QPushButton(_users);
            row->setObjectName(QStringLiteral("User%1").arg(r));
            row->setFlat(true);
            // An optional without a value never equals a row number, so an unmarked store needs no
            // check of its own.
            row->setProperty("marked", marked == r);
            row->setStyleSheet(
                QStringLiteral("QPushButton{background:%1;border:none;border-bottom:1px solid %2;"
                               "text-align:left;}")
                    .arg(user_interface::cssColor(marked == r ? looks::divider : looks::detailBack),
                         user_interface::cssColor(looks::divider)));
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(12, 8, 12, 8);
            auto* code = new QLabel(list[std::size_t(r)].userCode.value_or(QString()), row);
            code->setObjectName(QStringLiteral("UserCode"));
            code->setStyleSheet(
                QStringLiteral("color:%1;").arg(user_interface::cssColor(looks::label)));
            auto* name = new QLabel(list[std::size_t(r)].userName.value_or(QString()), row);
            name->setObjectName(QStringLiteral("UserName"));
            name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Clicks on the two labels go to the row's button beneath them.
            for (QLabel* l : {code, name}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
            line->addWidget(code);
            line->addWidget(name, 1);
            // A push button takes its size from its own text, which is empty here, not from a
            // layout placed inside it. Without this height the row could cut the labels off.
            row->setMinimumHeight(line->sizeHint().height());
            connect(row, &QPushButton::clicked, this, [this, r] { tapUser(r); });
            column->addWidget(row);
        }
    }
    // With store 1 open, the panel goes to position 2, between header 1 and header 2.
    _stores->insertWidget(_open + 1, _users);
}

// The row is only a position, so the user is looked up again in the holder's present list; a row
// that no longer exists there is ignored.
void TransferListStore::tapUser(int row) {
    auto* users = foundation::Scope::of(this).findOrBuild<UserStoreBloc>();
    const auto list = users ? users->data().orderStore.data.value_or(std::vector<UserStoreList>{})
                            : std::vector<UserStoreList>{};
    if (row < 0 || row >= int(list.size()) || _open < 0) return;
    auto& marked = _marked[std::size_t(_open)];
    // With row 1 marked, a tap on row 3 moves the mark to 3; a further tap on 3 removes it. Marks
    // of the other stores stay.
    marked = marked == row ? std::nullopt : std::optional<int>(row);
    _drawUsers();
    // The dialog opens whether the tap set or removed the mark. A user without an id is passed as
    // 0, which callApi turns down when the agent saves.
    _noteDialog(list[std::size_t(row)].userId.value_or(0));
}

void TransferListStore::_noteDialog(qint64 userId) {
    const auto& s = ModuleLocalization::of(this);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* title =
        new QLabel(QStringLiteral("<b>%1</b><span style='color:red'> *</span>").arg(s.note));
    column->addWidget(title);
    auto* editor = new QPlainTextEdit(_note->toPlainText());
    editor->setObjectName(QStringLiteral("TransferNote"));
    editor->setPlaceholderText(s.inputNoteRequired);
    column->addWidget(editor);
    auto* save = new QPushButton(s.save);
    save->setObjectName(QStringLiteral("SaveTransfer"));
    column->addWidget(save);
    const QPointer<TransferListStore> self(this);
    // Copies each change to the hidden editor, so text typed in a dialog that was closed without
    // saving is there when the next one opens.
    connect(editor, &QPlainTextEdit::textChanged, this,
            [this, editor] { _note->setPlainText(editor->toPlainText()); });
    connect(save, &QPushButton::clicked, content, [self, content, userId, editor] {
        if (!self) return;
        // The text is read before the dialog closes, since the editor belongs to the dialog and
        // may go with it.
        const QString note = editor->toPlainText();
        closeDialogOf(content);
        // The note is passed by value, so the running call has its own copy once this handler and
        // the dialog are gone.
        foundation::spawn(self->callApi(userId, note));
    });
    user_interface::ContextExtensions::showAppDialog(this, card(content), true);
}

// Posts the transfer of all the ids the page was given to one user, then shows the outcome. An
// invalid user ends in a toast and a missing holder ends silently; neither reaches the popup.
QCoro::Task<> TransferListStore::callApi(qint64 userId, QString note) {
    const auto& s = ModuleLocalization::of(this);
    if (userId <= 0) {  // no user 0: such an employee can't receive contacts
        MyToast::show(s.customerTransferFailed, MyToastType::fail);
        co_return;
    }
    QPointer<TranfersAgentBloc> transfers =
        foundation::Scope::of(this).findOrBuild<TranfersAgentBloc>();
    if (!transfers) co_return;
    const QPointer<TransferListStore> self(this);
    std::optional<TranfersAgent> answer;
    {
        // The dialog lives only inside this block, so it is destroyed before the contacts reload
        // and the popup opens.
        ProcessingDialog dialog(this);
        // Named first: a temporary built inside the awaited call is not safe here.
        TranfersAgentSubmitEvent event{transfers->nextRequest(), _idCampaign,
                                       std::vector<qint64>(_ids.begin(), _ids.end()), note, userId};
        answer = co_await transfers->submit(std::move(event));
    }
    // Nothing of the page may be used between the wait and this check, because the agent can have
    // left it meanwhile.
    if (!self) co_return;
    if (answer && answer->success) reloadContactsFor(this, QVariant::fromValue(_idCampaign));
    // The kept note is dropped after a failed transfer too, so the next dialog starts empty.
    _note->clear();
    _popupMessage(answer);
}

// No answer and an answer without success look the same here: the failure colours and the general
// failure text.
void TransferListStore::_popupMessage(const std::optional<TranfersAgent>& answer) {
    const auto& s = ModuleLocalization::of(this);
    const bool ok = answer && answer->success;
    auto* content = new QWidget;
    content->setObjectName(ok ? QStringLiteral("TransferDone") : QStringLiteral("TransferFailed"));
    auto* column = new QVBoxLayout(content);
    // The coloured top with the outcome's picture, and the close icon in its corner.
    auto* top = new QWidget;
    top->setObjectName(QStringLiteral("PopupTop"));
    top->setAttribute(Qt::WA_StyledBackground);
    top->setStyleSheet(QStringLiteral("#PopupTop{background:%1;border-radius:8px}")
                           .arg(QColor(ok ? looks::notice : looks::highlighted).name()));
    auto* topColumn = new QVBoxLayout(top);
    auto* corner = new QToolButton;
    corner->setObjectName(QStringLiteral("PopupCorner"));
    corner->setAutoRaise(true);
    const double cornerSide = user_interface::sy(24);
    corner->setIcon(QIcon(user_interface::assetPixmap(
        ok ? QStringLiteral("assets/icons/icon_cancel_green.png")
           : QStringLiteral("assets/icons/icon_cancel_red.png"),
        QSizeF(cornerSide, cornerSide), QColor(), devicePixelRatioF())));
    corner->setIconSize(QSize(int(cornerSide), int(cornerSide)));
    topColumn->addWidget(corner, 0, Qt::AlignRight);
    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("PopupPicture"));
    picture->setPixmap(user_interface::assetPixmap(
        ok ? QStringLiteral("assets/icons/Check.png") : QStringLiteral("assets/icons/Wrong.png"),
        QSizeF(user_interface::sy(60), user_interface::sy(52)), QColor(), devicePixelRatioF()));
    topColumn->addWidget(picture, 0, Qt::AlignHCenter);
    column->addWidget(top);
    // `ok` is true only when there is an answer, so the answer's own text is read in that case
    // alone.
    auto* message = new QLabel(ok ? answer->messageText() : s.customerTransferFailed);
    message->setObjectName(QStringLiteral("PopupMessage"));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    QFont f = message->font();
    f.setBold(true);
    message->setFont(f);
    column->addWidget(message);
    auto* close = new QPushButton(s.close);
    close->setObjectName(QStringLiteral("PopupClose"));
    close->setStyleSheet(QStringLiteral("background:%1;color:white;padding:6px")
                             .arg(QColor(ok ? looks::notice : looks::highlighted).name()));
    column->addWidget(close);
    const QPointer<TransferListStore> self(this);
    // The corner icon closes just the popup and leaves the page open, unlike the button below.
    connect(corner, &QToolButton::clicked, content, [content] { closeDialogOf(content); });
    connect(close, &QPushButton::clicked, content, [self, content] {
        closeDialogOf(content);
        // The page closes after its popup and gives the campaign id to whoever opened it, after a
        // failure as well as a success.
        if (self) foundation::Navigator::closeRouteOf(self, QVariant::fromValue(self->_idCampaign));
    });
    user_interface::ContextExtensions::showAppDialog(this, card(content), false);
}

void showLockedCampaignDialog(QWidget* context, std::function<void()> onRequest) {
    const auto& s = ModuleLocalization::of(context);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("LockedCampaignDialog"));
    auto* column = new QVBoxLayout(content);
    auto* cancel = new QToolButton;
    cancel->setText(QStringLiteral("\u2715"));
    column->addWidget(cancel, 0, Qt::AlignRight);
    auto* text = new QLabel(s.programClosedTransferBlocked);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    auto* request = new QPushButton(s.request);
    request->setObjectName(QStringLiteral("RequestReopen"));
    request->setStyleSheet(QStringLiteral("background:%1;color:white;border-radius:8px;padding:6px")
                               .arg(QColor(looks::panel).name()));
    column->addWidget(request);
    QObject::connect(cancel, &QToolButton::clicked, content, [content] { closeDialogOf(content); });
    // The callback is moved into the connection, so it lasts as long as the dialog's content, well
    // after this function has returned.
    QObject::connect(request, &QPushButton::clicked, content,
                     [content, onRequest = std::move(onRequest)] {
                         closeDialogOf(content);
                         // Calling an empty std::function throws, so a caller may pass none and
                         // the button then only closes the dialog.
                         if (onRequest) onRequest();
                     });
    user_interface::ContextExtensions::showAppDialog(context, card(content), true);
}

// The contact pages lie on their picture.
void TransferListStore::paintEvent(QPaintEvent*) { paintContactBackground(this); }

}  // namespace dashboard

#include "moc_transfer_list_store.cpp"
