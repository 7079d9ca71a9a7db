/*
 * Shows the contacts of a ContactsBloc as a searchable list and turns taps on its rows into
 * signals, leaving the calling, chatting or transferring to whoever is connected. Edits and
 * reloads go to the bloc as events, and its states come back to _render, which fills the model or
 * shows a message. The rows are painted by a delegate, so their buttons are no widgets:
 * eventFilter finds the tapped one from the delegate's rectangles. The mode set at construction
 * decides whether a tap picks a transfer target or acts on the contact.
 */
#include "calling/presentation/screens/calling/phonebook_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/calling_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/lists/list_state_view.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace calling {

PhonebookTab::PhonebookTab(ContactsBloc& bloc, user_interface::Scale scale, QWidget* parent,
                           Mode mode)
    : QWidget(parent), _bloc(bloc), _scale(std::move(scale)), _mode(mode) {
    setObjectName(QStringLiteral("PhonebookTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    user_interface::SearchTextField::Params sp;
    sp.scale = _scale;
    sp.hint = ModuleLocalization::of(this).inputNameOrPhoneNumber;
    // The search is local: it follows every edit.
    sp.onChanged = [this](const QString& text) {
        if (!_closing) _bloc.add(SearchContactsEvent{text});
    };
    sp.onSubmitted = [this](const QString& text) {
        if (!_closing) _bloc.add(SearchContactsEvent{text});
    };
    _searchField = new user_interface::SearchTextField(sp, this);
    _searchField->setContentsMargins(12, 8, 4, 8);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 12, 0);
    top->addWidget(_searchField, 1);
    _reload = new QPushButton(this);
    _reload->setObjectName(QStringLiteral("PhonebookReload"));
    _reload->setIcon(
        QIcon(user_interface::assetPixmap(user_interface::glyphs::refresh, QSizeF(22, 22),
                                          QColor::fromRgba(user_interface::colors::muted), 2.0)));
    _reload->setIconSize(QSize(22, 22));
    _reload->setFixedSize(36, 36);
    _reload->setFlat(true);
    _reload->setCursor(Qt::PointingHandCursor);
    connect(_reload, &QPushButton::clicked, this, &PhonebookTab::refresh);
    top->addWidget(_reload);
    layout->addLayout(top);

    _model = makePhonebookModel(this);
    _delegate = new PhonebookDelegate(_scale, this);
    _delegate->setPicking(_mode == Mode::picking);
    _view = new QListView;
    _view->setObjectName(QStringLiteral("PhonebookView"));
    _view->setModel(_model);
    _view->setItemDelegate(_delegate);
    _view->setUniformItemSizes(false);
    // A phonebook of thousands is laid out a batch at a time, between events.
    _view->setLayoutMode(QListView::Batched);
    _view->setBatchSize(200);
    _view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _view->setSelectionMode(QAbstractItemView::NoSelection);
    _view->setFrameShape(QFrame::NoFrame);
    _view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _view->setMouseTracking(true);
    // Mouse events of a scroll area arrive at its viewport, not at the view itself, so the filter
    // sits there.
    _view->viewport()->installEventFilter(this);
    // Nothing to list, or the load failed: the kit's message with "Tải lại".
    _body = new user_interface::ListStateView(_view, _scale, this);
    _body->setOnRefresh([this] { refresh(); });  // pulled past its top, or F5
    layout->addWidget(_body, 1);

    user_interface::CurrentLanguage::listen(this, [this](user_interface::Language) {
        _searchField->input()->setPlaceholderText(
            ModuleLocalization::of(this).inputNameOrPhoneNumber);
        _render(_bloc.state());
    });
    _bloc.listen(this, [this](const ContactsState& s) { _render(s); });
    _render(_bloc.state());
}

PhonebookTab::~PhonebookTab() {
    _closing = true;
    delete _searchField;  // its focus-out report comes while this tab is whole
}

void PhonebookTab::setChat(qint64 ownUserId, bool allowed) {
    _delegate->setChat(ownUserId, allowed);
    // Just the delegate has changed and the rows stay as they are, so a repaint is enough and the
    // model is not refilled.
    _view->viewport()->update();
}

void PhonebookTab::setOwnAlias(const QString& alias) {
    _ownAlias = alias;
    // A different alias fails the comparison in _render, so the rows are rebuilt with it.
    _render(_bloc.state());
}

void PhonebookTab::_render(const ContactsState& s) {
    if (s.is(ContactsState::Kind::ContactsSearching)) return;  // the result follows at once
    // A reload that lands while the agent searches keeps the search. So does one that
    // fails with contacts kept: the rows under typed text are always the ones that match
    // it, never the whole phonebook. A failure with nothing kept shows itself with "Tải lại".
    const bool keptAfterFailure =
        s.is(ContactsState::Kind::ContactsError) && !s.contactList.isEmpty();
    if ((s.is(ContactsState::Kind::ContactsLoaded) || keptAfterFailure) && !_closing) {
        const QString typed = _searchField->input()->text();
        if (!typed.trimmed().isEmpty()) {
            // Returns with the list untouched, as the hits arrive in a state of their own. That
            // state has the kind ContactsSearched, so it does not start another search: text typed
            // during a reload goes from ContactsLoaded through this event to ContactsSearched.
            _bloc.add(SearchContactsEvent{typed});
            return;
        }
    }
    const ContactMap& shown = s.shownMap();
    // The same groups again (a reload on its way keeps them): nothing to redo.
    const bool same = shown.size() == _listed.size() &&
                      shown.constBegin() == _listed.constBegin() && _ownAlias == _listedAlias &&
                      _model->size() > 0;
    // The comparison looks at the maps' sizes and start iterators, not at the contacts, so equal
    // contacts in a separately built map still count as new. An empty model is refilled as well.
    if (!same) {
        _model->setItems(phonebookRows(shown, _ownAlias));
        // Recorded together with the rows, so the next render compares with what the model really
        // holds.
        _listed = shown;
        _listedAlias = _ownAlias;
    }
    const auto& t = ModuleLocalization::of(this);
    _reload->setToolTip(t.reload);
    if (shown.isEmpty()) {
        const bool search = s.is(ContactsState::Kind::ContactsSearched);
        const bool failed = s.is(ContactsState::Kind::ContactsError);
        const bool loading = s.is(ContactsState::Kind::ContactsLoading);
        // A failed load is told as such, never as an empty phonebook.
        const QString text = search    ? t.noContactFound
                             : failed  ? t.phonebookLoadFailed
                             : loading ? QString()
                                       : t.noContact;
        // A search without hits and a running load offer no reload; a failed load and a phonebook
        // that is simply empty do.
        const bool retry = !search && !loading;
        if (retry)
            _body->showMessage(text, t.reload, [this] { refresh(); });
        else
            _body->showMessage(text);
        if (auto* button = _body->retryButton())
            button->setObjectName(QStringLiteral("PhonebookRetry"));
    } else {
        _body->showList();
    }
}

QLabel* PhonebookTab::emptyLabel() const { return _body->messageLabel(); }

user_interface::BoxButton* PhonebookTab::retryButton() const { return _body->retryButton(); }

void PhonebookTab::refresh() {
    if (_closing || _bloc.state().is(ContactsState::Kind::ContactsLoading)) return;
    // Cleared before the load is asked for: text left in the field would make _render turn the
    // loaded phonebook back into a search. Text typed while the load runs has just that effect.
    _searchField->input()->clear();  // a reload shows the whole phonebook
    _bloc.add(GetContactsEvent{});
}

void PhonebookTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored, and
    // does not reload. A show made by the program, such as a change of tab, does.
    if (!event->spontaneous()) refresh();
}

// Decides by the point of release, when browsing in the order call button, chat button, rest of
// the row. The rectangles are worked out from the row's current visual rect, so they follow
// scrolling and resizing. Where there is no row, or the row has no contact, c is null and nothing
// is emitted.
bool PhonebookTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _view->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        const QModelIndex index = _view->indexAt(me->position().toPoint());
        const Contact* c = index.isValid() ? _model->at(index.row()).contact() : nullptr;
        const bool onButton =
            index.isValid() &&
            _delegate->callButtonRect(_view->visualRect(index)).contains(me->position().toPoint());
        if (_mode == Mode::picking) {
            // Only the transfer button picks; an empty alias is no target.
            if (c && onButton && !c->sipAlias.isEmpty()) {
                // Copied before the signal, since a slot may cause a reload that replaces the rows
                // c points into. The contacts below are copied for the same reason.
                const QString alias = c->sipAlias;
                Q_EMIT picked(alias);
            }
        } else if (c && onButton) {
            // A tap on the call button ends here even when the contact cannot be dialled, so it
            // does not open the contact instead.
            if (PhonebookDelegate::offersCall(*c) && !c->dialNumber().isEmpty()) {
                const Contact contact = *c;
                Q_EMIT callRequested(contact, contact.dialNumber());
            }
        } else if (c && _delegate->offersChat(*c) &&
                   _delegate->chatButtonRect(_view->visualRect(index))
                       .contains(me->position().toPoint())) {
            const Contact contact = *c;
            Q_EMIT chatRequested(contact);
        } else if (c && !c->sipAccounts.empty()) {
            const Contact contact = *c;
            Q_EMIT contactOpened(contact);
        }
    }
    // The release is passed on and not consumed, so the view still does its own handling.
    return QWidget::eventFilter(watched, event);
}

}  // namespace calling

#include "moc_phonebook_tab.cpp"
