#!/usr/bin/env python3
"""scripts/check-style over small trees: what it rejects, what it lets through, and where."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check-style")


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout, done.stderr


# A line of production code and the finding it must give (None: it passes).
CASES = [
    ('auto c = QColor(255, 138, 75);', "QColor(...) with a literal colour"),
    ('QColor c{10, 20, 30, 40};', "QColor c(...) with a literal colour"),
    ('const QColor kBrand(0xFF8A4B);', "QColor kBrand(...) with a literal colour"),
    ('auto c = QColor::fromRgba(0xFFCD1313);', "QColor::fromRgba(...) with a literal colour"),
    ('auto c = QColor(QStringLiteral("tomato"));', "QColor(...) with a literal colour"),
    ('auto p = qRgba(0, 0, 0, 40);', "qRgba(...) with a literal colour"),
    ('w->setStyleSheet(QStringLiteral("color: #FF8A4B;"));', 'hex colour "#FF8A4B"'),
    ('w->setStyleSheet("background: #fff");', 'hex colour "#fff"'),
    ('w->setStyleSheet(u"border: 1px solid #80FF8A4B"_s);', 'hex colour "#80FF8A4B"'),
    ('auto s = R"css(QLabel { color: #123456; })css";', 'hex colour "#123456"'),
    ('constexpr QRgb tint = 0xFFFF8A4B;', "QRgb constant"),
    ('painter.setPen(QPen(0xFF39444C));', "colour constant 0xFF39444C"),
    ('label->setText(QStringLiteral("Tải lại"));', "non-ASCII literal"),
    ("auto dot = u'\u2022';", "non-ASCII literal"),
    ('// Tải lại in #FF8A4B, QColor(1, 2, 3)', None),
    ('/* QColor(1, 2, 3)\n   "#FF8A4B" */ int x = 0;', None),
    ('auto c = QColor(colors::brand).darker(120);', None),
    ('auto c = QColor(r, g, b);', None),
    ('QColor shade(int key) const;', None),
    ("int n = 1'000'000; auto s = QStringLiteral(\"#%1\").arg(n);", None),
    ('auto s = QStringLiteral("#addButton, #issue");', None),
    ('auto keys = QStringLiteral("0123456789*#ABCDabcd,");  // check-style: not a colour', None),
    ('auto mask = 0xFF00u; auto w = QStringLiteral("plain ASCII");', None),
    ('const QRgb p = px(i); constexpr QRgb seed = colors::brand;', None),
]


# A coroutine body and the finding it must give, on line 3 unless it names another (None: it
# passes). The check holds in every file, tests and benchmarks too.
AWAIT = ": name the value in a local before the co_await (g++ 12 destroys it twice)"
COROUTINE_CASES = [
    ("co_await _fetch(phone.isEmpty() ? std::nullopt : std::optional<QString>(phone), 0);",
     "conditional in the expression of a co_await"),
    ("co_await _fetch(\n    phone.isEmpty() ? none : some, 0);", "4: conditional in the expression of a co_await"),
    ("const bool online = c ? co_await c->isOnline() : true;", "conditional in the expression of a co_await"),
    ("co_await fetch(this, [this](State s) { emit(std::move(s)); }, loads);",
     "capturing lambda in the expression of a co_await"),
    ("const int n = [c] { return 1; }() + co_await one();", "capturing lambda in the expression of a co_await"),
    ("co_await save(LoginModel{name, password});", "brace-initialised temporary in a co_await operand"),
    ("co_return co_await client.getGiftCampaign({});", "brace-initialised temporary in a co_await operand"),
    ("const auto phone = empty ? none : some;\nco_await _fetch(phone, 0);", None),
    ("const auto publish = [this](State s) { emit(std::move(s)); };\nco_await fetch(this, publish);", None),
    ("connect(a, &A::done, this, [this] { spawn(load()); });\nco_await f(items[i], a->b);", None),
    ("if (co_await f()) {\n    x = a ? b : c;\n}", None),
    ("co_await QCoro::waitFor([]() -> QCoro::Task<> { co_return; }());", None),
    ("[[maybe_unused]] const auto got = co_await f(values[0]);", None),
    ('// co_await f(a ? b : c)\nlog("co_await f(a ? b : T{1})");', None),
    ("// check-style: shows the compiler fault\nco_await take(first ? Counted(1) : Counted(2));", None),
]


# A file of the dashboard, what it includes, and the finding it must give (None: it passes).
UP = ": open it through an opener in presentation/openers/"
LAYER_CASES = [
    ("dashboard/presentation/screens/customer/customer_detail.cpp", "dashboard/ticket_screens.h",
     "include runs up from the screens to the wiring (dashboard/ticket_screens.h)"),
    ("dashboard/presentation/widgets/order/order_notes.cpp",
     "dashboard/presentation/screens/customer/customer_detail_tabs.h",
     "include runs up from the widgets to the screens"),
    ("dashboard/utils/product_sheets.cpp", "dashboard/presentation/widgets/product/product_picker.h",
     "include runs up from the data to the widgets"),
    ("dashboard/presentation/openers/customer_sheets.h", "dashboard/presentation/blocs/customer_bloc.h",
     None),
    ("dashboard/presentation/widgets/charts/task_chart.cpp",
     "dashboard/services/dashboard_screens.h", "include runs up from the widgets to the wiring"),
    ("dashboard/presentation/screens/order/order_list.cpp", "dashboard/presentation/openers/sheet_opener.h",
     None),
    ("dashboard/task_screens.cpp", "dashboard/presentation/screens/task/task_information.h", None),
    ("dashboard/tests/tst_task_openers.cpp", "dashboard/task_screens.h", None),
    ("chatting/utils/bottom_sheet.cpp", "chatting/presentation/widgets/chat_creating.h", None),
]


class CheckStyleTest(unittest.TestCase):
    def test_includes_point_down_the_dashboards_layers(self):
        for path, included, finding in LAYER_CASES:
            with self.subTest(path=path, included=included):
                code, out, err = run({path: "#pragma once\n\n#include \"" + included + "\"\n"})
                if finding is None:
                    self.assertEqual((code, err), (0, ""))
                else:
                    self.assertEqual(code, 1)
                    self.assertIn(f"{path}:3: {finding}", err)
                    self.assertIn(UP, err)
                    self.assertIn("check-style: 1 files include a layer above their own", err)

    def test_coroutine_shapes(self):
        for body, finding in COROUTINE_CASES:
            for path in ("dashboard/presentation/blocs/bloc.cpp", "core/tests/tst_world.cpp"):
                with self.subTest(body=body, path=path):
                    code, out, err = run({path: "QCoro::Task<> Bloc::_load() {\n\n" + body + "\n}\n"})
                    if finding is None:
                        self.assertEqual((code, err), (0, ""))
                    else:
                        self.assertEqual(code, 1)
                        where = finding if finding[0].isdigit() else "3: " + finding
                        self.assertIn(f"{path}:{where}{AWAIT}", err)
                        self.assertIn("check-style: 1 files hold co_await shapes g++ 12 miscompiles", err)

    def test_lines(self):
        for line, finding in CASES:
            with self.subTest(line=line):
                code, out, err = run({"chatting/presentation/view.cpp": "\n\n" + line + "\n"})
                if finding is None:
                    self.assertEqual(code, 0, err)
                    self.assertEqual(err, "")
                else:
                    self.assertEqual(code, 1)
                    self.assertIn("chatting/presentation/view.cpp:3: " + finding, err)
                    self.assertIn("name it in the kit's style" if "ASCII" not in finding else "strings table", err)

    def test_where_looks_and_texts_may_live(self):
        looks = 'constexpr QRgb brand = 0xFFFF8A4B; auto t = QStringLiteral("Tải lại #fff");\n'
        code, out, err = run({
            "user_interface/style/bubble_style.h": looks,
            "user_interface/utils/color.h": looks,
            "user_interface/presentation/localization/chatting_strings.cpp": looks,
            "chatting/tests/chat_lists_test.cpp": looks,
            "testing/fake_backend.cpp": looks,
            "bench/bench_bubbles.cpp": looks,
            "fuzz/fuzz_html.cpp": looks,
            "chatting/presentation/good.cpp": "auto c = QColor(user_interface::colors::brand);\n",
        })
        self.assertEqual((code, err), (0, ""))
        self.assertIn("check-style: 0 files pending conversion", out)

    def test_one_bad_file_fails_the_tree_and_is_named(self):
        code, out, err = run({
            "menu/presentation/good.cpp": "int x = 0;\n",
            "menu/presentation/bad.h": "#pragma once\n// #FF8A4B\ninline auto c = QColor(1, 2, 3);\n",
        })
        self.assertEqual(code, 1)
        self.assertEqual(err.splitlines()[0],
                         "menu/presentation/bad.h:3: QColor(...) with a literal colour: name it in the kit's "
                         "style (user_interface/style/, a token in user_interface::colors)")
        self.assertIn("check-style: 1 files spell looks or texts in code", err)
        self.assertNotIn("good.cpp", err)


if __name__ == "__main__":
    unittest.main()
