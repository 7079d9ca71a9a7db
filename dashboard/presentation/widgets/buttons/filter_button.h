#pragma once

#include <QVariantMap>
#include <functional>

#include "user_interface/presentation/widgets/buttons/pressable.h"

namespace dashboard {

enum class FilterButtonType { task };

// The filter mark of the task list: orange with a badge counting the active filters
// while a filter applies, grey without. A tap opens the task filter sheet with the
// filter kept here; what the sheet applies reaches the callback first, then this button.
class FilterButton : public user_interface::Pressable {
    Q_OBJECT

  public:
    FilterButton(FilterButtonType type, std::function<void(const QVariantMap&)> onApplied,
                 QWidget* parent = nullptr);

    const QVariantMap& filter() const { return _filter; }
    bool active() const { return !_filter.isEmpty(); }
    // What the filter sheet calls when it applies (or resets, with an empty map).
    void apply(const QVariantMap& filter);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    FilterButtonType _type;
    std::function<void(const QVariantMap&)> _onApplied;
    QVariantMap _filter;
};

}  // namespace dashboard
