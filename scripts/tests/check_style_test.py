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


class CheckStyleTest(unittest.TestCase):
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
