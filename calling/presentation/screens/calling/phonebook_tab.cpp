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

void PhonebookModel::setGroups(const ContactMap& groups, const QString& ownAlias) {
    // The same groups again (a reload on its way keeps them): nothing to redo.
    if (groups.size() == _groups.size() && groups.constBegin() == _groups.constBegin() &&
        ownAlias == _ownAlias && !_rows.empty())
        return;
    beginResetModel();
    _groups = groups;
    _ownAlias = ownAlias;
    _rows.clear();
    for (int g = 0; g < int(_groups.size()); ++g) {
        _rows.push_back({_groups[g].first, g, -1});
        for (int c = 0; c < int(_groups[g].second.size()); ++c) _rows.push_back({{}, g, c});
    }
    endResetModel();
}

int PhonebookModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant PhonebookModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    if (const Contact* c = contactAt(index.row())) return c->name;
    return titleAt(index.row());
}

const Contact* PhonebookModel::contactAt(int row) const {
    if (row < 0 || row >= int(_rows.size())) return nullptr;
    const Row& r = _rows[std::size_t(row)];
    return r.contact < 0 ? nullptr : &_groups[r.group].second[r.contact];
}

QString PhonebookModel::titleAt(int row) const {
    if (row < 0 || row >= int(_rows.size())) return {};
    return _rows[std::size_t(row)].title;
}

bool PhonebookModel::isOwn(int row) const {
    const Contact* c = contactAt(row);
    return c && !_ownAlias.isEmpty() && c->sipAlias == _ownAlias;
}

PhonebookDelegate::PhonebookDelegate(user_interface::Scale scale, QObject* parent)
    : QStyledItemDelegate(parent), _scale(std::move(scale)) {}

QColor PhonebookDelegate::presenceColor(const ContactStatus& status) {
    switch (status.presence()) {
        case ContactStatus::Presence::Available:
            return QColor::fromRgba(user_interface::colors::green);
        case ContactStatus::Presence::Busy:
            return QColor::fromRgba(user_interface::colors::failRed);
        default:
            return QColor(0xB0, 0xB0, 0xB0);
    }
}

QSize PhonebookDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const auto* model = qobject_cast<const PhonebookModel*>(index.model());
    const bool title = model && !model->contactAt(index.row());
    return {option.rect.width(), title ? 30 : 56};
}

QRect PhonebookDelegate::callButtonRect(const QRect& row) const {
    return {row.right() - 48, row.center().y() - 16, 32, 32};
}

void PhonebookDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const auto* model = qobject_cast<const PhonebookModel*>(index.model());
    if (!model) return;
    const QRect r = option.rect;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const Contact* c = model->contactAt(index.row());
    if (!c) {
        p->fillRect(r, QColor(0xF6, 0xF6, 0xF6));
        p->setPen(QColor::fromRgba(user_interface::colors::muted));
        p->setFont(user_interface::interFont(13, 600));
        p->drawText(r.adjusted(16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    model->titleAt(index.row()));
        p->restore();
        return;
    }
    p->fillRect(
        r, (option.state & QStyle::State_MouseOver) ? QColor(0xFA, 0xFA, 0xFA) : QColor(Qt::white));
    // Initial in a circle with the presence dot.
    const QRect avatar(r.left() + 16, r.center().y() - 18, 36, 36);
    p->setPen(Qt::NoPen);
    p->setBrush(QColor::fromRgba(user_interface::colors::brandTint));
    p->drawEllipse(avatar);
    p->setPen(QColor::fromRgba(user_interface::colors::brand));
    p->setFont(user_interface::interFont(15, 600));
    p->drawText(avatar, Qt::AlignCenter, c->name.left(1).toUpper());
    p->setPen(QPen(Qt::white, 2));
    p->setBrush(presenceColor(c->status));
    p->drawEllipse(QRect(avatar.right() - 10, avatar.bottom() - 10, 12, 12));

    const QRect button = callButtonRect(r);
    const int left = avatar.right() + 14;
    const QFont bold = user_interface::interFont(15, 600);
    const QFont small = user_interface::interFont(12);
    QString name = c->name;
    if (model->isOwn(index.row()))
        name += user_interface::languageOf(option.widget) == user_interface::Language::vi
                    ? QStringLiteral(" (Bạn)")
                    : QStringLiteral(" (You)");
    const int width = button.left() - left - 8;
    p->setFont(bold);
    p->setPen(QColor(0x22, 0x22, 0x22));
    p->drawText(QRect(left, r.top() + 8, width, r.height() / 2 - 8),
                Qt::AlignLeft | Qt::AlignBottom,
                QFontMetrics(bold).elidedText(name, Qt::ElideRight, width));
    QStringList parts;
    if (!c->sipAlias.isEmpty()) parts << c->sipAlias;
    if (!c->mobileNumber.isEmpty()) parts << c->mobileNumber;
    p->setFont(small);
    p->setPen(QColor::fromRgba(user_interface::colors::muted));
    p->drawText(QRect(left, r.center().y() + 2, width, r.height() / 2 - 8),
                Qt::AlignLeft | Qt::AlignTop,
                QFontMetrics(small).elidedText(parts.join(u" · "_qs), Qt::ElideRight, width));
    if (_picking ? !c->sipAlias.isEmpty() : !c->dialNumber().isEmpty())
        p->drawPixmap(button.adjusted(4, 4, -4, -4),
                      QPixmap(_picking ? QStringLiteral(":/assets/icons/refer.png")
                                       : QStringLiteral(":/assets/icons/call.png"))
                          .scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    p->setPen(QColor(0xEE, 0xEE, 0xEE));
    p->drawLine(left, r.bottom(), r.right(), r.bottom());
    p->restore();
}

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

    _model = new PhonebookModel(this);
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

void PhonebookTab::setOwnAlias(const QString& alias) {
    _ownAlias = alias;
    _render(_bloc.state());
}

void PhonebookTab::_render(const ContactsState& s) {
    if (s.is(ContactsState::Kind::ContactsSearching)) return;  // the result follows at once
    // A reload that lands while the agent searches keeps the search.
    if (s.is(ContactsState::Kind::ContactsLoaded) && !_closing) {
        const QString typed = _searchField->input()->text();
        if (!typed.trimmed().isEmpty()) {
            _bloc.add(SearchContactsEvent{typed});
            return;
        }
    }
    const ContactMap& shown = s.shownMap();
    _model->setGroups(shown, _ownAlias);
    const auto& t = ModuleLocalization::of(this);
    _reload->setToolTip(t.reload);
    if (shown.isEmpty()) {
        const bool search = s.is(ContactsState::Kind::ContactsSearched);
        const bool failed = s.is(ContactsState::Kind::ContactsError);
        const bool loading = s.is(ContactsState::Kind::ContactsLoading);
        const bool vi = user_interface::languageOf(this) == user_interface::Language::vi;
        // A failed load is told as such, never as an empty phonebook.
        const QString text = search    ? t.noContactFound
                             : failed  ? (vi ? QStringLiteral("Không tải được danh bạ")
                                             : QStringLiteral("Could not load the phonebook"))
                             : loading ? QString()
                                       : t.noContact;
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
    _searchField->input()->clear();  // a reload shows the whole phonebook
    _bloc.add(GetContactsEvent{});
}

void PhonebookTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) refresh();
}

bool PhonebookTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _view->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        const QModelIndex index = _view->indexAt(me->position().toPoint());
        const Contact* c = index.isValid() ? _model->contactAt(index.row()) : nullptr;
        const bool onButton =
            index.isValid() &&
            _delegate->callButtonRect(_view->visualRect(index)).contains(me->position().toPoint());
        if (_mode == Mode::picking) {
            // Only the transfer button picks; an empty alias is no target.
            if (c && onButton && !c->sipAlias.isEmpty()) {
                const QString alias = c->sipAlias;
                Q_EMIT picked(alias);
            }
        } else if (c && onButton && !c->dialNumber().isEmpty()) {
            const Contact contact = *c;
            Q_EMIT callRequested(contact, contact.dialNumber());
        } else if (c && !onButton && !c->sipAccounts.empty()) {
            const Contact contact = *c;
            Q_EMIT contactOpened(contact);
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace calling

#include "moc_phonebook_tab.cpp"
