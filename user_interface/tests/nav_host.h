#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"

namespace user_interface::testing {

// A window holding a navigator with one page, as the application's screens have: the
// kit's sheets open on that navigator.
struct NavHost {
    QWidget window;
    foundation::Navigator* nav = nullptr;
    QWidget* page = nullptr;

    explicit NavHost(QSize size = QSize(430, 932)) {
        foundation::setAnimationsEnabled(false);
        window.resize(size);
        auto* l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        nav = new foundation::Navigator(&window);
        l->addWidget(nav);
        page = new QWidget;
        nav->push(new foundation::PageRoute(page, {QStringLiteral("page")}));
        window.show();
        QCoreApplication::processEvents();
    }

    // The sheets and dialogs open over the page, bottom first.
    QList<foundation::ModalRoute*> sheets() const {
        QList<foundation::ModalRoute*> out;
        for (auto* r : nav->routes())
            if (auto* m = qobject_cast<foundation::ModalRoute*>(r); m && !m->isCompleted())
                out << m;
        return out;
    }
    foundation::ModalRoute* top() const { return sheets().isEmpty() ? nullptr : sheets().last(); }
    template <class T>
    T* inTop() const {
        QCoreApplication::processEvents();
        auto* route = top();
        return route && route->panel() ? route->panel()->findChild<T*>() : nullptr;
    }
    // A tap on the barrier of the top sheet, above its panel.
    void tapBarrier() const {
        if (auto* route = top()) QTest::mouseClick(route->view(), Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();
    }
};

}  // namespace user_interface::testing
