/*
 * Keeps the dependent choices of the ticket creating form in step with the ones above them: the
 * service category decides the related categories, a related category decides the reasons, and the
 * process unit decides the owners. A new choice drops the ids and lists below it, replaces their
 * fields with blank ones and asks _items for the next list. _takeDependentLists accepts an answer
 * only when it belongs to the current choice, and _renderOptions puts the lists into the fields.
 */
#include <QVBoxLayout>

#include "dashboard/presentation/blocs/ticket_items/ticket_items_bloc.h"
#include "dashboard/presentation/screens/ticket/forms/ticket_creating.h"
#include "dashboard/presentation/screens/ticket/forms/ticket_form_parts.h"

namespace dashboard {

using namespace ticket_form;
using Strings = user_interface::DashboardStrings;

// Each list comes with the id it was loaded for. If category 5 is chosen and then 7, an answer
// with relatedOf 5 is passed over and one with 7 is taken. The tests for -1 keep "nothing chosen"
// from counting as a match.
void TicketCreating::_takeDependentLists(const TicketItemsData& data) {
    // Only the lists of this form's own choices count; another form's choice or a
    // reload that empties them leaves this form's lists as they are.
    if (data.relatedOf == _idServiceCategory && _idServiceCategory != -1)
        _related = itemsOf(data.relatedServiceCategories);
    if (_idRelated && data.reasonsOf == *_idRelated) _reasons = itemsOf(data.serviceReasons);
    if (data.ownersOf == _idProcessUnit && _idProcessUnit != -1) {
        _owners = itemsOf(data.processUnitOwners);
        // _pendingOwner is an owner that can be chosen only once the list offers it. It is reset
        // after use, so it applies once; if this list lacks it, it waits for a later one.
        if (_pendingOwner && holds(_owners, *_pendingOwner)) {
            _idOwner = *_pendingOwner;
            _pendingOwner.reset();
            if (auto* f = field(QStringLiteral("owner"))) {
                auto p = f->params();
                p.items = _owners;
                p.selectedId = qlonglong(_idOwner);
                // A new field applies the initial choice after its first frame.
                auto* fresh = new Field(std::move(p), nullptr, _infoColumn->parentWidget());
                fresh->setObjectName(QStringLiteral("owner"));
                // replaceWidget hands back the layout item of the old field, which the caller has
                // to delete. The old field itself is still a child of the parent widget, so it is
                // deleted as well.
                delete _infoColumn->replaceWidget(f, fresh);
                delete f;
            }
        }
    }
}

void TicketCreating::_renderOptions() {
    if (!_items) return;
    const auto& lists = _items->data();
    setItems(this, QStringLiteral("type"), itemsOf(lists.types));
    setItems(this, QStringLiteral("followers"), itemsOf(lists.users));
    setItems(this, QStringLiteral("serviceCategory"), itemsOf(lists.serviceCategories));
    setItems(this, QStringLiteral("processUnit"), itemsOf(lists.processUnits));
    setItems(this, QStringLiteral("priority"), itemsOf(lists.priorities));
    setItems(this, QStringLiteral("contactChannel"), itemsOf(lists.contactChannels));
    setItems(this, QStringLiteral("status"), itemsOf(lists.statuses));
    // These three come from the form's own copies, not from the shared data, which may hold lists
    // loaded for another choice.
    setItems(this, QStringLiteral("related"), _related);
    setItems(this, QStringLiteral("reason"), _reasons);
    setItems(this, QStringLiteral("owner"), _owners);
    if (auto* f = field(QStringLiteral("related"))) f->setVisible(!_related.isEmpty());
    if (auto* f = field(QStringLiteral("reason"))) f->setVisible(!_reasons.isEmpty());
}

void TicketCreating::_onServiceCategorySelected(qint64 id) {
    // Choosing the same category again keeps the choices below it.
    if (id == _idServiceCategory) return;
    _idServiceCategory = id;
    // The choices below belong to the category before: they go with it.
    _idRelated.reset();
    _idReason.reset();
    // The lists are emptied before _clearChoice, because _choiceField reads them to fill the new
    // field and to decide whether it is visible.
    _related.clear();
    _reasons.clear();
    _clearChoice(QStringLiteral("related"));
    _clearChoice(QStringLiteral("reason"));
    if (_items) _items->add(GetRelatedServiceCategoriesEvent{id});
}

void TicketCreating::_onRelatedServiceCategorySelected(qint64 id) {
    // _idRelated is optional, and an empty one equals no id, so the first choice gets through.
    if (_idRelated == id) return;
    _idRelated = id;
    _idReason.reset();
    _reasons.clear();
    _clearChoice(QStringLiteral("reason"));
    if (_items) _items->add(GetServiceReasonsEvent{id});
}

void TicketCreating::_onProcessUnitSelected(qint64 id) {
    if (id == _idProcessUnit) return;
    _idProcessUnit = id;
    // -1 is what _missing takes for no owner, so one has to be chosen again for the new unit.
    _idOwner = -1;
    _owners.clear();
    _clearChoice(QStringLiteral("owner"));
    if (_items) _items->add(GetProcessUnitOwnersEvent{id});
}

// The three fields whose lists follow a choice above them.
user_interface::NormalTextFieldCsView* TicketCreating::_choiceField(const QString& name) {
    const auto& s = ModuleLocalization::of(this);
    QWidget* box = _infoColumn->parentWidget();
    if (name == QLatin1String("related")) {
        auto* f = formField(name, FieldType::combobox, s.relatedServiceCategories,
                            s.chooseRelatedServiceCategories, box);
        auto p = f->params();
        p.items = _related;
        p.onSelect = [this](const QVariant& id) {
            _onRelatedServiceCategorySelected(id.toLongLong());
        };
        f->setParams(p);
        f->setVisible(!_related.isEmpty());
        return f;
    }
    if (name == QLatin1String("reason")) {
        auto* f = formField(name, FieldType::combobox, s.serviceReason, s.chooseServiceReason, box);
        auto p = f->params();
        p.items = _reasons;
        p.onSelect = [this](const QVariant& id) { _idReason = id.toLongLong(); };
        f->setParams(p);
        f->setVisible(!_reasons.isEmpty());
        return f;
    }
    // Reached for names other than the two above. Unlike them, the owner field stays visible while
    // its list is empty.
    auto* f = formField(name, FieldType::comboboxWithSearch, s.owner, s.chooseOwner, box);
    auto p = f->params();
    p.items = _owners;
    p.onSelect = [this](const QVariant& id) { _idOwner = id.toLongLong(); };
    f->setParams(p);
    return f;
}

// Drops the shown choice by putting a new field, built without a selected id, in the old one's
// place. The old field must be gone before _renderRequired runs, because that looks fields up by
// name and both carry the same one. The new field has no required mark until then.
void TicketCreating::_clearChoice(const QString& name) {
    auto* old = field(name);
    if (!old) return;
    auto* fresh = _choiceField(name);
    delete _infoColumn->replaceWidget(old, fresh);
    delete old;
    _renderRequired();
}

}  // namespace dashboard
