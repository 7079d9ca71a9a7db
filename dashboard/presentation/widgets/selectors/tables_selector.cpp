/*
 * Keeps a set of chosen table ids and shows the offered tables as toggle buttons in centred,
 * wrapping lines. _tables and _tiles run in parallel, so one index serves both. _map answers
 * whether an id is chosen, while _ids keeps the order; pick() changes both, then restyles, lays
 * out and reports.
 */
#include "dashboard/presentation/widgets/selectors/tables_selector.h"

#include <QPushButton>

#include "dashboard/presentation/widgets/dashboard_style.h"

namespace dashboard {

TablesSelector::TablesSelector(std::vector<Table> tables, std::vector<qint64> chosen,
                               std::function<void(const std::vector<qint64>&)> onChanged,
                               user_interface::Scale scale, QWidget* parent)
    : QWidget(parent),
      _tables(std::move(tables)),
      _ids(std::move(chosen)),
      _onChanged(std::move(onChanged)),
      _scale(std::move(scale)) {
    setObjectName(QStringLiteral("TablesSelector"));
    // Earlier choices come as ids alone, so they get no table here; membership is what _refresh
    // and pick() look at.
    for (const qint64 id : _ids) _map.insert(id, std::nullopt);
    for (const Table& table : _tables) {
        auto* tile = new QPushButton(table.name, this);
        tile->setObjectName(QStringLiteral("table-%1").arg(table.id));
        tile->setCursor(Qt::PointingHandCursor);
        connect(tile, &QPushButton::clicked, this, [this, table] { pick(table); });
        _tiles.push_back(tile);
    }
    _refresh();
}

QAbstractButton* TablesSelector::tile(qint64 id) const {
    for (std::size_t i = 0; i < _tables.size(); ++i)
        if (_tables[i].id == id) return _tiles[i];
    return nullptr;
}

void TablesSelector::pick(const Table& table) {
    if (_map.contains(table.id)) {
        _map.remove(table.id);
        // Every id in _map is also in _ids, so find() always has a hit to erase.
        _ids.erase(std::find(_ids.begin(), _ids.end(), table.id));
    } else {
        _map.insert(table.id, table);
        _ids.push_back(table.id);
    }
    _refresh();
    if (_onChanged) _onChanged(std::vector<qint64>(_ids));
}

void TablesSelector::_refresh() {
    const auto sy = [this](double v) { return int(_scale.sy ? _scale.sy(v) : v); };
    const QString chosenColor = QColor::fromRgba(style::taskAccent).name();
    for (std::size_t i = 0; i < _tables.size(); ++i) {
        const bool on = _map.contains(_tables[i].id);
        // Border and margin add up to 2 pixels in both states (2 + 0 chosen, 1 + 1 not), so a
        // toggle does not shift the tile's frame.
        _tiles[i]->setStyleSheet(
            QStringLiteral("QPushButton{background:white;color:black;font-size:%1px;"
                           "font-weight:%2;border:%3px solid %4;border-radius:%5px;"
                           "padding:%6px %7px;margin:%8px;}"
                           "QPushButton:pressed{color:rgba(0,0,0,51);}")
                .arg(sy(16))
                .arg(on ? 600 : 400)
                .arg(on ? 2 : 1)
                .arg(on ? chosenColor : QStringLiteral("rgba(0,0,0,102)"))
                .arg(sy(6))
                .arg(sy(4))
                .arg(sy(8))
                .arg(on ? 0 : 1));
        // _layout steps along by the tiles' actual widths, so they must first take the size of the
        // new style.
        _tiles[i]->adjustSize();
    }
    updateGeometry();
    _layout(width(), true);
}

// Fills lines greedily and returns the total height; with `place` false it only measures. At width
// 300 and gap 8, three tiles of 100 by 30 break after two (208 fits, 316 does not). The first line
// starts at x = 46, and the height is 30 + 8 + 30 = 68.
int TablesSelector::_layout(int width, bool place) const {
    const int gap = int(_scale.sy ? _scale.sy(8) : 8);
    // Lines of tiles, each centred.
    int y = 0, lineHeight = 0;
    std::vector<std::size_t> line;
    int lineWidth = 0;
    const auto flush = [&] {
        int x = std::max(0, (width - lineWidth) / 2);
        for (const std::size_t i : line) {
            if (place) _tiles[i]->move(x, y);
            x += _tiles[i]->width() + gap;
        }
        y += lineHeight + gap;
        line.clear();
        lineWidth = 0;
        lineHeight = 0;
    };
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        const int w = _tiles[i]->sizeHint().width();
        // A tile wider than the whole width still gets a line of its own, since an empty line is
        // never flushed.
        if (!line.empty() && lineWidth + gap + w > width) flush();
        lineWidth += (line.empty() ? 0 : gap) + w;
        lineHeight = std::max(lineHeight, _tiles[i]->sizeHint().height());
        line.push_back(i);
    }
    if (!line.empty()) flush();
    // Takes off the gap after the last line; with no tiles the result is 0, not -8.
    return std::max(0, y - gap);
}

int TablesSelector::heightForWidth(int width) const { return _layout(width, false); }

QSize TablesSelector::sizeHint() const { return {320, heightForWidth(std::max(320, width()))}; }

void TablesSelector::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _layout(width(), true);
}

}  // namespace dashboard

#include "moc_tables_selector.cpp"
