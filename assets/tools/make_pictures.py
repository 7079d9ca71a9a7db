#!/usr/bin/env python3
"""Writes the SVG sources of the bundled bitmaps into assets/src/.

The pictures are our own: one line-icon style (24-unit grid, round caps, slate
#39444C strokes 1.8 wide) for the icons, coloured round tiles for the channels, and
soft brand gradients for the full-page pictures. Render them to PNG with
render_pngs (see README.md in this folder).
"""
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
SLATE = "#39444C"
BRAND = "#FF8A4B"
RED = "#C84425"
GREEN = "#4CAF50"

def write(path, svg):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(svg)

def line_icon(body, size=96, color=SLATE, width=1.8):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 24 24">'
            f'<g fill="none" stroke="{color}" stroke-width="{width}" stroke-linecap="round" '
            f'stroke-linejoin="round">{body}</g></svg>')

def tile(color, body, size=96):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 24 24">'
            f'<circle cx="12" cy="12" r="12" fill="{color}"/>'
            f'<g fill="none" stroke="#fff" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round">{body}</g></svg>')

def text_tile(color, text, size=96, fs=9):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 24 24">'
            f'<circle cx="12" cy="12" r="12" fill="{color}"/>'
            f'<text x="12" y="{12 + fs * 0.36:.2f}" text-anchor="middle" font-family="Inter, sans-serif" '
            f'font-weight="700" font-size="{fs}" fill="#fff">{text}</text></svg>')

# Shared line glyphs (24-unit grid).
G = {
    "phone": '<path d="M5 4h3l1.5 4-2 1.5a11 11 0 0 0 7 7l1.5-2 4 1.5v3a2 2 0 0 1-2 2A16 16 0 0 1 3 6a2 2 0 0 1 2-2z"/>',
    "copy": '<rect x="8" y="8" width="12" height="12" rx="2"/><path d="M16 8V6a2 2 0 0 0-2-2H6a2 2 0 0 0-2 2v8a2 2 0 0 0 2 2h2"/>',
    "trash": '<path d="M4 7h16M10 11v6M14 11v6M6 7l1 12a2 2 0 0 0 2 2h6a2 2 0 0 0 2-2l1-12M9 7V4h6v3"/>',
    "download": '<path d="M12 4v11M7 10l5 5 5-5M5 20h14"/>',
    "upload": '<path d="M12 20V9M7 14l5-5 5 5M5 4h14"/>',
    "edit": '<path d="M4 20h4L19 9a2.8 2.8 0 0 0-4-4L4 16v4zM13.5 6.5l4 4"/>',
    "forward": '<path d="M14 5l6 6-6 6M20 11H9a5 5 0 0 0-5 5v3"/>',
    "forward_left": '<path d="M10 5l-6 6 6 6M4 11h11a5 5 0 0 1 5 5v3"/>',
    "info": '<circle cx="12" cy="12" r="9"/><path d="M12 11v6M12 7.5v.5"/>',
    "pin": '<path d="M9 4h6l-1 5 3 3v2H7v-2l3-3-1-5zM12 14v6"/>',
    "reply": '<path d="M10 5l-6 6 6 6M4 11h10a6 6 0 0 1 6 6v2"/>',
    "check": '<path d="M5 12.5l4.5 4.5L19 7.5"/>',
    "double_check": '<path d="M2 12.5l4.5 4.5L16 7.5M11 15.5l1.5 1.5L22 7.5"/>',
    "wrong": '<path d="M6 6l12 12M18 6L6 18"/>',
    "attach": '<path d="M20 11.5l-8 8a5 5 0 0 1-7-7l8.5-8.5a3.3 3.3 0 0 1 4.7 4.7l-8.5 8.5a1.7 1.7 0 0 1-2.4-2.4l7.8-7.8"/>',
    "gear": '<circle cx="12" cy="12" r="3"/><path d="M12 3v2.5M12 18.5V21M3 12h2.5M18.5 12H21M5.6 5.6l1.8 1.8M16.6 16.6l1.8 1.8M5.6 18.4l1.8-1.8M16.6 7.4l1.8-1.8"/>',
    "clipboard": '<rect x="5" y="4" width="14" height="17" rx="2"/><path d="M9 4h6v3H9zM9 12h6M9 16h4"/>',
    "like": '<path d="M7 10v10H4V10h3zM7 10l4-6a2 2 0 0 1 3 2l-1 4h5.5a2 2 0 0 1 2 2.3l-1.2 6A2 2 0 0 1 17.3 20H7"/>',
    "dislike": '<path d="M7 14V4H4v10h3zM7 14l4 6a2 2 0 0 0 3-2l-1-4h5.5a2 2 0 0 0 2-2.3l-1.2-6A2 2 0 0 0 17.3 4H7"/>',
    "dots": '<path d="M12 5.5v.5M12 12v.5M12 18.5v.5" stroke-width="3"/>',
    "dots_h": '<path d="M5.5 12h.5M12 12h.5M18.5 12h.5" stroke-width="3"/>',
    "user_edit": '<circle cx="10" cy="8" r="4"/><path d="M3 20a7 7 0 0 1 10-6M15 20l5-5-2-2-5 5v2z"/>',
    "filter": '<path d="M4 5h16l-6 7.5V19l-4 2v-8.5z"/>',
    "history": '<path d="M4 12a8 8 0 1 0 2.3-5.7M4 4v4h4M12 8v4l3 2"/>',
    "pause": '<rect x="6" y="5" width="4" height="14" rx="1"/><rect x="14" y="5" width="4" height="14" rx="1"/>',
    "home": '<path d="M4 11l8-7 8 7M6 9.5V20h4v-6h4v6h4V9.5"/>',
    "plus_circle": '<circle cx="12" cy="12" r="9"/><path d="M12 8v8M8 12h8"/>',
    "cancel_circle": '<circle cx="12" cy="12" r="9"/><path d="M9 9l6 6M15 9l-6 6"/>',
    "check_circle": '<circle cx="12" cy="12" r="9"/><path d="M8 12.5l3 3 5-6"/>',
    "flag_check": '<path d="M5 21V4h11l-2 4 2 4H5"/>',
    "drop_up": '<path d="M6 15l6-6 6 6"/>',
    "drop_down": '<path d="M6 9l6 6 6-6"/>',
    "right": '<path d="M9 5l7 7-7 7"/>',
    "left": '<path d="M15 5l-7 7 7 7"/>',
    "at": '<circle cx="12" cy="12" r="4"/><path d="M16 8v5a2.5 2.5 0 0 0 5 0v-1a9 9 0 1 0-3.5 7.1"/>',
    "bell": '<path d="M6 16V11a6 6 0 0 1 12 0v5l2 2H4zM10 21h4"/>',
    "keypad": '<path d="M6 5h.5M12 5h.5M18 5h.5M6 10h.5M12 10h.5M18 10h.5M6 15h.5M12 15h.5M18 15h.5M12 20h.5" stroke-width="3"/>',
    "keyboard": '<rect x="2" y="6" width="20" height="12" rx="2"/><path d="M6 10h.5M10 10h.5M14 10h.5M18 10h.5M8 14h8"/>',
    "search_user": '<circle cx="10" cy="10" r="6"/><path d="M20 20l-5.5-5.5M7.5 12.5a3 3 0 0 1 5 0M10 8.5v.5"/>',
    "send": '<path d="M21 3L10 14M21 3l-7 18-4-7-7-4z"/>',
    "transfer": '<path d="M4 8h14l-3-3M20 16H6l3 3"/>',
    "image": '<rect x="3" y="4" width="18" height="16" rx="2"/><circle cx="8.5" cy="9.5" r="1.5"/><path d="M21 16l-5-5-9 9"/>',
    "image_convert": '<rect x="3" y="4" width="12" height="11" rx="2"/><path d="M15 13l-4-4-6 6M18 9v8a3 3 0 0 1-3 3H9M15 17l3 3 3-3"/>',
    "mic": '<rect x="9" y="3" width="6" height="11" rx="3"/><path d="M5 11a7 7 0 0 0 14 0M12 18v3"/>',
    "video": '<rect x="3" y="6" width="13" height="12" rx="2"/><path d="M16 10l5-3v10l-5-3z"/>',
    "trophy": '<path d="M8 4h8v5a4 4 0 0 1-8 0zM8 6H4a4 4 0 0 0 4 4M16 6h4a4 4 0 0 1-4 4M12 13v4M8 20h8"/>',
    "share": '<circle cx="6" cy="12" r="2.5"/><circle cx="18" cy="6" r="2.5"/><circle cx="18" cy="18" r="2.5"/><path d="M8.3 10.8l7.4-3.6M8.3 13.2l7.4 3.6"/>',
    "overtime": '<circle cx="12" cy="13" r="8"/><path d="M12 9v4l2.5 2.5M9 2h6"/>',
    "calendar": '<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4"/>',
    "chat": '<path d="M4 5h16v11H9l-5 4z"/><path d="M8 10h8M8 13h5"/>',
    "link": '<path d="M10 14a4 4 0 0 0 5.7 0l3-3a4 4 0 0 0-5.7-5.7l-1 1M14 10a4 4 0 0 0-5.7 0l-3 3a4 4 0 0 0 5.7 5.7l1-1"/>',
    "block": '<circle cx="12" cy="12" r="9"/><path d="M5.6 5.6l12.8 12.8"/>',
    "unblock": '<circle cx="12" cy="12" r="9"/><path d="M8 12.5l3 3 5-6"/>',
    "ticket": '<path d="M3 7a2 2 0 0 1 2-2h14a2 2 0 0 1 2 2v3a2 2 0 0 0 0 4v3a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2v-3a2 2 0 0 0 0-4z"/><path d="M14 5v14" stroke-dasharray="2 2"/>',
    "people_add": '<circle cx="9" cy="8" r="4"/><path d="M2 20a7 7 0 0 1 14 0M19 8v6M16 11h6"/>',
    "people_remove": '<circle cx="9" cy="8" r="4"/><path d="M2 20a7 7 0 0 1 14 0M16 11h6"/>',
    "customer": '<circle cx="12" cy="8" r="4"/><path d="M4 21a8 8 0 0 1 16 0"/>',
    "task": '<rect x="4" y="4" width="16" height="17" rx="2"/><path d="M8 10l2 2 4-4M8 16h8"/>',
    "order": '<path d="M5 7h14l-1.5 12a2 2 0 0 1-2 2h-7a2 2 0 0 1-2-2z"/><path d="M9 7a3 3 0 0 1 6 0"/>',
    "product": '<path d="M12 3l8 4.5v9L12 21l-8-4.5v-9zM4 7.5l8 4.5 8-4.5M12 12v9"/>',
    "booking": '<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4M9 15l2 2 4-4"/>',
    "campaign": '<path d="M4 10v4h3l7 4V6l-7 4zM18 9a4 4 0 0 1 0 6"/>',
    "contract": '<path d="M6 3h9l4 4v14H6z"/><path d="M15 3v4h4M9 12h7M9 16h5"/>',
    "remove_phone": '<path d="M5 4h3l1.5 4-2 1.5a11 11 0 0 0 7 7l1.5-2 4 1.5v3a2 2 0 0 1-2 2A16 16 0 0 1 3 6a2 2 0 0 1 2-2zM15 4l5 5M20 4l-5 5"/>',
    "connect": '<path d="M8 7l-5 5 5 5M16 7l5 5-5 5M10 12h4"/>',
    "checkin": '<circle cx="12" cy="10" r="3"/><path d="M12 21s-7-6.5-7-11a7 7 0 0 1 14 0c0 4.5-7 11-7 11z"/>',
    "report": '<path d="M4 20V4M4 20h16M8 16v-5M12 16V8M16 16v-3"/>',
    "todo": '<path d="M9 6h11M9 12h11M9 18h11M4 6l1 1 2-2M4 12l1 1 2-2M4 18l1 1 2-2"/>',
    "approval": '<path d="M12 3l7 3v6c0 4.5-3 7.5-7 9-4-1.5-7-4.5-7-9V6z"/><path d="M8.5 12l2.5 2.5 4.5-5"/>',
    "zns": '<path d="M4 5h16v11H9l-5 4z"/><path d="M8 9h5l-5 4h5"/>',
}

def combo(*names):
    return "".join(G[n] for n in names)

def call_variant(arrow):
    arrows = {
        "in": '<path d="M20 4l-5 5M15 5v4h4"/>',
        "out": '<path d="M15 9l5-5M16 4h4v4"/>',
        "cancel": '<path d="M15 4l5 5M20 4l-5 5"/>',
        "rejected": '<path d="M14.5 6.5h6"/>',
        "missed": '<path d="M14 4l3 3 4-4"/>',
    }
    color = {"in": GREEN, "out": "#2D8CFF", "cancel": "#9AA5AE", "rejected": RED, "missed": RED}[arrow]
    return line_icon(G["phone"] + arrows[arrow], color=color)

def document(color, label):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 24 24">'
            f'<path d="M6 2h8l5 5v14a1 1 0 0 1-1 1H6a1 1 0 0 1-1-1V3a1 1 0 0 1 1-1z" fill="#fff" stroke="{color}" stroke-width="1.2"/>'
            f'<path d="M14 2v5h5" fill="none" stroke="{color}" stroke-width="1.2" stroke-linejoin="round"/>'
            f'<rect x="3" y="12" width="15" height="7" rx="1.5" fill="{color}"/>'
            f'<text x="10.5" y="17.4" text-anchor="middle" font-family="Inter, sans-serif" font-weight="700" '
            f'font-size="{4.6 if len(label) < 4 else 3.8}" fill="#fff">{label}</text></svg>')

def gradient_page(w, h, c1, c2, extra="", gid="g"):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="1" y2="1">'
            f'<stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></linearGradient></defs>'
            f'<rect width="{w}" height="{h}" fill="url(#{gid})"/>{extra}</svg>')

def circles(w, h, color="#fff", opacity=0.08):
    return (f'<circle cx="{w * 0.9}" cy="{h * 0.1}" r="{w * 0.45}" fill="{color}" fill-opacity="{opacity}"/>'
            f'<circle cx="{w * 0.05}" cy="{h * 0.55}" r="{w * 0.3}" fill="{color}" fill-opacity="{opacity}"/>'
            f'<circle cx="{w * 0.7}" cy="{h * 0.95}" r="{w * 0.38}" fill="{color}" fill-opacity="{opacity * 0.8}"/>')

def splash(c1, c2, illustration, caption):
    w, h = 720, 1280
    body = circles(w, h) + illustration + (
        f'<text x="{w / 2}" y="{h * 0.78}" text-anchor="middle" font-family="Inter, sans-serif" '
        f'font-weight="700" font-size="64" fill="#fff">PELM</text>'
        f'<text x="{w / 2}" y="{h * 0.78 + 56}" text-anchor="middle" font-family="Inter, sans-serif" '
        f'font-weight="500" font-size="30" fill="#fff" fill-opacity="0.85">{caption}</text>')
    return gradient_page(w, h, c1, c2, body)

def big_glyph(name, cx, cy, scale, color="#fff", width=1.4):
    return (f'<g transform="translate({cx - 12 * scale} {cy - 12 * scale}) scale({scale})" fill="none" '
            f'stroke="{color}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round">{G[name]}</g>')

def main():
    # Kit bundle pictures.
    write("images/login_background.svg", gradient_page(720, 1280, "#FFB07A", "#E0452A", circles(720, 1280, opacity=0.1)))
    write("images/logo.svg",
          '<svg xmlns="http://www.w3.org/2000/svg" width="480" height="160" viewBox="0 0 480 160">'
          f'<rect x="8" y="16" width="128" height="128" rx="36" fill="{BRAND}"/>'
          '<path d="M40 52h64a8 8 0 0 1 8 8v36a8 8 0 0 1-8 8H66l-18 14v-14h-8a8 8 0 0 1-8-8V60a8 8 0 0 1 8-8z" fill="#fff"/>'
          f'<circle cx="56" cy="78" r="6" fill="{BRAND}"/><circle cx="72" cy="78" r="6" fill="{BRAND}"/><circle cx="88" cy="78" r="6" fill="{BRAND}"/>'
          f'<text x="160" y="108" font-family="Inter, sans-serif" font-weight="800" font-size="84" fill="{SLATE}">PELM</text></svg>')
    write("images/splash2.svg", splash("#FFA36C", "#E8532F", big_glyph("chat", 360, 470, 14), "Chat with every customer"))
    write("images/splash4.svg", splash("#FF8A4B", "#C84425", big_glyph("phone", 360, 470, 14), "Calls in one place"))
    write("images/splash5.svg", splash("#F7A35C", "#D9572B", big_glyph("report", 360, 470, 14), "Your day at a glance"))
    write("images/splash6.svg", splash("#FF9966", "#B83B24", big_glyph("customer", 360, 470, 14), "Know every customer"))
    # Application bundle pictures.
    pattern = "".join(
        f'<g transform="translate({x} {y}) scale(2)" fill="none" stroke="#39444C" stroke-opacity="0.06" stroke-width="1.4" '
        f'stroke-linecap="round" stroke-linejoin="round">{G[g]}</g>'
        for i, (x, y, g) in enumerate([(60 + (k % 5) * 150 + (k // 5 % 2) * 75, 60 + (k // 5) * 150,
                                         ["chat", "phone", "image", "send", "bell"][k % 5]) for k in range(45)]))
    write("images/background_chat.svg", f'<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1280" viewBox="0 0 720 1280"><rect width="720" height="1280" fill="#FFF7F2"/>{pattern}</svg>')
    write("images/background_cs.svg", gradient_page(720, 1280, "#FFE2D1", "#FFFFFF", circles(720, 1280, BRAND, 0.06), "cs"))
    write("images/background_red2.svg", gradient_page(720, 1280, "#E0452A", "#8E2A17", circles(720, 1280, opacity=0.07), "red"))
    write("images/home-bc.svg", gradient_page(1080, 540, "#FF8A4B", "#D2492B", circles(1080, 540, opacity=0.1), "home"))
    write("images/vi_flag.svg",
          '<svg xmlns="http://www.w3.org/2000/svg" width="90" height="60" viewBox="0 0 30 20"><rect width="30" height="20" rx="2" fill="#DA251D"/>'
          '<path fill="#FFFF00" d="M15 4l1.76 5.42h5.7l-4.61 3.35 1.76 5.42L15 14.84l-4.61 3.35 1.76-5.42-4.61-3.35h5.7z"/></svg>')
    write("images/en_flag.svg",
          '<svg xmlns="http://www.w3.org/2000/svg" width="90" height="60" viewBox="0 0 60 40"><clipPath id="c"><rect width="60" height="40" rx="4"/></clipPath>'
          '<g clip-path="url(#c)"><rect width="60" height="40" fill="#012169"/>'
          '<path d="M0 0l60 40M60 0L0 40" stroke="#fff" stroke-width="8"/><path d="M0 0l60 40M60 0L0 40" stroke="#C8102E" stroke-width="3"/>'
          '<path d="M30 0v40M0 20h60" stroke="#fff" stroke-width="12"/><path d="M30 0v40M0 20h60" stroke="#C8102E" stroke-width="7"/></g></svg>')
    write("trays_icon/tray_macos.svg", line_icon(G["chat"], size=44, color="#000", width=2))
    # Message actions.
    for name, glyph in {"chat_copy": "copy", "chat_delete": "trash", "chat_download": "download", "chat_edit": "edit",
                        "chat_forward": "forward", "chat_info": "info", "chat_pined": "pin", "chat_replie": "reply"}.items():
        write(f"chat_icons/{name}.svg", line_icon(G[glyph]))
    write("chat_icons/chat_replie_splash.svg", tile(BRAND, G["reply"], 64))
    # File kinds.
    for name, (color, label) in {"apk": ("#3DDC84", "APK"), "excel": ("#1D6F42", "XLS"), "ipa": ("#0A84FF", "IPA"),
                                 "mp4": ("#8E44AD", "MP4"), "pdf": ("#E2574C", "PDF"), "powerpoint": ("#D24726", "PPT"),
                                 "word": ("#2B579A", "DOC"), "zip": ("#F4B400", "ZIP")}.items():
        write(f"icons_message/{name}.svg", document(color, label))
    write("icons_message/video_placeholder.svg",
          '<svg xmlns="http://www.w3.org/2000/svg" width="320" height="180" viewBox="0 0 320 180"><rect width="320" height="180" rx="12" fill="#39444C"/>'
          '<circle cx="160" cy="90" r="30" fill="#fff" fill-opacity="0.9"/><path d="M150 74v32l26-16z" fill="#39444C"/></svg>')
    # Icons.
    icons = {
        "Check": tile(GREEN, G["check"]), "Wrong": tile(RED, G["wrong"]),
        "attach": line_icon(G["attach"]), "call": line_icon(G["phone"]), "call_setting": line_icon(G["phone"] + '<circle cx="18" cy="6" r="2.5"/>'),
        "clipboard": line_icon(G["clipboard"]), "dislike": line_icon(G["dislike"]), "dot_menu": line_icon(G["dots"]),
        "double_check": line_icon(G["double_check"], color="#2D8CFF"), "edit_user_information": line_icon(G["user_edit"]),
        "facebook": text_tile("#1877F2", "f", fs=14), "filter": line_icon(G["filter"]), "history_contact1": line_icon(G["history"]),
        "hold": line_icon(G["pause"], color="#fff"), "hold_black": line_icon(G["pause"]), "home": line_icon(G["home"]),
        "icon_add": line_icon(G["plus_circle"]), "icon_apply_campaign": line_icon(G["check_circle"], color=GREEN),
        "icon_cancel": line_icon(G["cancel_circle"]), "icon_cancel_apply_campaign": line_icon(G["cancel_circle"], color=RED),
        "icon_cancel_green": line_icon(G["cancel_circle"], color=GREEN), "icon_cancel_red": line_icon(G["cancel_circle"], color=RED),
        "icon_check": line_icon(G["check"], color=GREEN), "icon_close_this_case": line_icon(G["flag_check"]),
        "icon_drop_up": line_icon(G["drop_up"]), "icon_dropdown": line_icon(G["drop_down"]), "icon_filter": line_icon(G["filter"]),
        "icon_filter_check": line_icon(G["filter"] + '<circle cx="19" cy="5" r="2.5" fill="#FF8A4B" stroke="#FF8A4B"/>'),
        "icon_mention": line_icon(G["at"]), "icon_next_campaign": line_icon(G["right"]), "icon_noti": line_icon(G["bell"]),
        "icon_number_key": line_icon(G["keypad"]), "icon_previous_campaign": line_icon(G["left"]),
        "icon_search_contact": line_icon(G["search_user"]), "icon_send": line_icon(G["send"], color=BRAND),
        "icon_transfer": line_icon(G["transfer"]), "icon_transfer_phone": line_icon(G["phone"] + '<path d="M14 4h6M17 1l3 3-3 3"/>'),
        "image": line_icon(G["image"]), "image_converter": line_icon(G["image_convert"]), "keybroad": line_icon(G["keyboard"]),
        "keypad": line_icon(G["keypad"], color="#fff"), "like": line_icon(G["like"], color="#2D8CFF"), "like_border": line_icon(G["like"]),
        "logo_pelm_3d": '<svg xmlns="http://www.w3.org/2000/svg" width="192" height="192" viewBox="0 0 48 48">'
                        '<defs><linearGradient id="l" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFB07A"/><stop offset="1" stop-color="#E0452A"/></linearGradient></defs>'
                        '<rect x="4" y="6" width="40" height="40" rx="12" fill="#9E3520"/><rect x="4" y="3" width="40" height="40" rx="12" fill="url(#l)"/>'
                        '<path d="M14 14h20a3 3 0 0 1 3 3v11a3 3 0 0 1-3 3H22l-6 5v-5h-2a3 3 0 0 1-3-3V17a3 3 0 0 1 3-3z" fill="#fff"/></svg>',
        "microphone": line_icon(G["mic"]), "ot": line_icon(G["overtime"]), "photo_clipboard": line_icon(G["clipboard"] + '<circle cx="15.5" cy="15.5" r="1"/>'),
        "refer": line_icon(G["share"]), "right": line_icon(G["right"]), "send": line_icon(G["send"]),
        "telegram": tile("#2AABEE", '<path d="M6 12l11-5-2 11-4-3-2 3v-4l6-5"/>'), "transfer_requests": line_icon(G["transfer"] + '<circle cx="12" cy="12" r="1"/>'),
        "trash": line_icon(G["trash"]), "viber": tile("#7360F2", '<path d="M8 6h2l1 3-1.5 1a6 6 0 0 0 3.5 3.5l1-1.5 3 1v2a1.5 1.5 0 0 1-1.5 1.5A9 9 0 0 1 6.5 7.5 1.5 1.5 0 0 1 8 6z"/>'),
        "video": line_icon(G["video"]), "whatsapp": tile("#25D366", '<path d="M8.5 7h2l1 2.5-1.2 1a5 5 0 0 0 2.7 2.7l1-1.2 2.5 1v2a1.2 1.2 0 0 1-1.2 1.2A7.5 7.5 0 0 1 7.3 8.2 1.2 1.2 0 0 1 8.5 7z"/>'),
        "zalo": text_tile("#0068FF", "Zalo", fs=6.5), "zns_blue": text_tile("#0068FF", "ZNS", fs=6.5),
        "zns_cus": line_icon(G["zns"]), "zns_yellow": text_tile("#F4B400", "ZNS", fs=6.5),
        "call_in": call_variant("in"), "call_out": call_variant("out"), "call_cancel": call_variant("cancel"),
        "call_rejected": call_variant("rejected"), "missed_call": call_variant("missed"),
    }
    for name, svg in icons.items():
        write(f"icons/{name}.svg", svg)
    solar = {
        "add_booking": combo("booking"), "add_campaign": combo("campaign") + '<path d="M19 2v4M17 4h4"/>',
        "add_customer": combo("people_add"), "add_new": combo("plus_circle"), "add_order": combo("order") + '<path d="M12 12v5M9.5 14.5h5"/>',
        "add_people": combo("people_add"), "add_task": combo("task"), "add_ticket": combo("ticket") + '<path d="M8 12h3M9.5 10.5v3"/>',
        "block": combo("block"), "calendar": combo("calendar"), "call": combo("phone"), "chat": combo("chat"),
        "connect": combo("connect"), "edit": combo("edit"), "forward_left": combo("forward_left"), "forward_right": combo("forward"),
        "icon_block_chat": combo("chat") + '<path d="M15 15l6 6M21 15l-6 6"/>', "icon_more": combo("dots_h"),
        "icon_remove_phone": combo("remove_phone"), "information": combo("info"), "remove_people": combo("people_remove"),
        "search_customer": combo("search_user"), "ticket": combo("ticket"), "unblock": combo("unblock"), "upload": combo("upload"),
        # Dashboard function grid.
        "booking": combo("booking"), "campaign": combo("campaign"), "contract": combo("contract"), "customer": combo("customer"),
        "order": combo("order"), "product": combo("product"), "task": combo("task"), "checkin": combo("checkin"),
        "report": combo("report"), "todo": combo("todo"), "approval": combo("approval"), "zns": combo("zns"),
        "gift_campaign": combo("trophy"),
    }
    for name, body in solar.items():
        write(f"icons/solar_broken_line_icons/{name}.svg", line_icon(body))
    return 0

if __name__ == "__main__":
    sys.exit(main())
