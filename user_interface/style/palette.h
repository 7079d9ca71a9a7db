#pragma once

// More of the kit's colours (ARGB), in the same `user_interface::colors` namespace as
// user_interface/utils/color.h. Screens name these; none spells a colour of its own.

#include <QColor>

namespace user_interface::colors {

// Greys (the Material grey scale and the kit's near-whites)
inline constexpr QRgb grey50 = 0xFFFAFAFA;
inline constexpr QRgb grey100 = 0xFFF5F5F5;
inline constexpr QRgb grey200 = 0xFFEEEEEE;
inline constexpr QRgb grey500 = 0xFF9E9E9E;
inline constexpr QRgb grey600 = 0xFF757575;
inline constexpr QRgb grey700 = 0xFF616161;
inline constexpr QRgb grey800 = 0xFF424242;
inline constexpr QRgb grey900 = 0xFF212121;
inline constexpr QRgb darkGrey = 0xFF606060;  // secondary text of the contact sheet and chats
inline constexpr QRgb silver = 0xFFD9D9D9;    // the QR scanner's frame and texts

// Black and white at the opacities the kit's shadows, scrims, overlays and hints use
// (the number is the alpha over 255).
inline constexpr QRgb clear = 0x00000000;
inline constexpr QRgb black10 = 0x0A000000;
inline constexpr QRgb black20 = 0x14000000;
inline constexpr QRgb black30 = 0x1E000000;
inline constexpr QRgb black31 = 0x1F000000;
inline constexpr QRgb black51 = 0x33000000;  // the modal barrier
inline constexpr QRgb black64 = 0x40000000;
inline constexpr QRgb black102 = 0x66000000;
inline constexpr QRgb black115 = 0x73000000;
inline constexpr QRgb black128 = 0x80000000;
inline constexpr QRgb black138 = 0x8A000000;  // the default barrier of routes
inline constexpr QRgb black150 = 0x96000000;
inline constexpr QRgb black153 = 0x99000000;
inline constexpr QRgb white20 = 0x14FFFFFF;
inline constexpr QRgb white102 = 0x66FFFFFF;
inline constexpr QRgb white153 = 0x99FFFFFF;
inline constexpr QRgb white204 = 0xCCFFFFFF;

// Status and accents
inline constexpr QRgb amberLight = 0xFFEDA863;     // the camera half of the picker, busy status
inline constexpr QRgb errorRed = 0xFFF44336;       // field errors, offline status
inline constexpr QRgb validGreen = 0xFF138D75;     // a field that passed its check
inline constexpr QRgb hintGrey = 0xFFA7A8A9;       // field hints
inline constexpr QRgb scannerGround = 0xFF111111;  // the QR scanner's page
inline constexpr QRgb editorGround = 0xFF212121;   // the picture editor's page
// The picture editor's brush colours
inline constexpr QRgb brushRed = 0xFFE53935;
inline constexpr QRgb brushOrange = 0xFFFB8C00;
inline constexpr QRgb brushYellow = 0xFFFDD835;
inline constexpr QRgb brushGreen = 0xFF43A047;
inline constexpr QRgb brushBlue = 0xFF1E88E5;
inline constexpr QRgb brushPurple = 0xFF8E24AA;
// Disabled fields: the amber and the red at 20 % and 40 %
inline constexpr QRgb disabledFieldFill = 0x33EDA863;
inline constexpr QRgb disabledFieldBorder = 0x66C84425;
// The saved-account card of the sign-in page: its remove cross and the cross's ground
inline constexpr QRgb accountRemoveCross = 0xFFFF5555;
inline constexpr QRgb accountRemoveGround = 0xFFFFE4E7;
// The profile screens: a field's error, and the header's dark text
inline constexpr QRgb profileFieldError = 0xFFF06157;
inline constexpr QRgb profileDarkText = 0xFF1F1F1F;
// The notifications screen: the badge of the empty list
inline constexpr QRgb noticeBadge = 0xFFFFC107;
// The chats: borders and rules of their panes, the newest-message button and sheet
// handles, links, the call button, the forward sheet's new-chat button, the pickers'
// ground, the linked customer's name, the conversation rows' open mark, channel name and
// avatar ground, the composer's field and its picture's close disc, the delete hover
inline constexpr QRgb chatPaneBorder = 0xFFE0E3E8;
inline constexpr QRgb chatPaneRule = 0xFFEEF0F3;
inline constexpr QRgb chatPinRule = 0xFFF0F1F3;
inline constexpr QRgb chatHandle = 0xFFD0D4DA;
inline constexpr QRgb linkBlue = 0xFF1565C0;
inline constexpr QRgb callGreen = 0xFF2EAD5B;
inline constexpr QRgb newChatOrange = 0xFFF26522;
inline constexpr QRgb pickerGround = 0xFFF7F7F7;
inline constexpr QRgb progressGround = 0xFFE6E6E6;
inline constexpr QRgb customerGreen = 0xFF2E7D32;
inline constexpr QRgb openRowMark = 0x4D9E9E9E;  // grey500 at 30 %
inline constexpr QRgb channelBlue = 0x992196F3;  // at 60 %
inline constexpr QRgb avatarPeach = 0xFFFFE0CC;
inline constexpr QRgb composerGround = 0xFFF0F0F0;
inline constexpr QRgb black140 = 0x8C000000;
inline constexpr QRgb deleteHover = 0xFFFDECEC;
// The call log and the phonebook: the band of their day and group headers, the pale
// bars of the placeholder row, and the presence of a contact whose status is unknown
inline constexpr QRgb listHeaderBand = 0xFFF6F6F6;
inline constexpr QRgb placeholderBar = 0xFFE8E8E8;
inline constexpr QRgb presenceUnknown = 0xFFB0B0B0;
// The contact sheet: the ring of its call button, and the masked account numbers
inline constexpr QRgb contactCallRing = callGreen;
inline constexpr QRgb accountNumber = 0xFFFF6B00;
// The campaign contact pages: the open row's details, their labels, the empty box, the
// result form's save button and the history's labels
inline constexpr QRgb contactDetailGround = 0xFFF6F6F6;
inline constexpr QRgb contactLabel = 0xFF828282;
inline constexpr QRgb noDataGround = 0xFFF3F3F3;
inline constexpr QRgb saveGreen = 0xFF2E7D32;
inline constexpr QRgb historyLabel = 0xFF677079;
// The soft shadow under the boxes of the home's campaign page
inline constexpr QRgb campaignBoxShadow = 0x2D000000;
// The labels under the discs of the photo source sheet
inline constexpr QRgb sourceLabel = 0xFF333333;
// The dashboard's cards (status pills: the status colours in color.h), counters, the catalogue
inline constexpr QRgb counterOrange = 0xFFFC774B;   // the cards' counters and totals
inline constexpr QRgb cardLabel = 0xFF4B4B4B;       // the campaign card's date labels
inline constexpr QRgb productGreen = 0xFF84ACA3;    // the product card's add button and picture
inline constexpr QRgb productShimmer = 0xFFE6E6E6;  // the catalogue's placeholder cells
inline constexpr QRgb removeGround = 0xFFFDECEC;    // under a cart line being swiped away
inline constexpr QRgb black110 = 0x6E000000;        // a product's initial on its picture
// The conversations: the message list's ground, links and mentions, a message jumped to
inline constexpr QRgb chatGround = 0xFFF5F6F8;
inline constexpr QRgb bubbleLinkBlue = 0xFF1976D2;  // links and mentions inside bubbles
inline constexpr QRgb jumpedToBlue = 0xFF90CAF9;    // drawn at 30 %; also a text chosen in a bubble
inline constexpr QRgb ownBubble = 0xFFE5F1FF;       // the agent's own messages
inline constexpr QRgb ownHighlightBubble = 0xFFFFDAB6;  // the agent's own highlighted messages
inline constexpr QRgb quoteBarOrange = 0xFFFF9800;      // the bar of a quote in an own message
inline constexpr QRgb black160 = 0xA0000000;            // the play mark of a video
inline constexpr QRgb white80 = 0x50FFFFFF;             // the track of an upload's ring

}  // namespace user_interface::colors
