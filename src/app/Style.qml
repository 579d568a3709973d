import QtQuick
import Traminor as T

// The look every screen shares: colours, sizes and type sizes, and how money is shown.
// A view holds one instance and reads from it; the README's "Screens" section says
// what each value is for.
QtObject {
    // Wine red of the header bars, the filled buttons and the action icons.
    readonly property color primary: "#8e2443"
    readonly property color primaryPressed: "#6e1a33"
    readonly property color primaryText: "#ffffff"
    // Pale wine tint: every other list row, tonal buttons, footers, figure blocks.
    readonly property color tint: "#f6eef0"
    readonly property color tintPressed: "#ead5db"
    readonly property color tintBorder: "#e3cbd2"
    // The row of the customer on the card.
    readonly property color selected: "#efd6de"
    readonly property color page: "#fafafa"
    readonly property color surface: "#ffffff"
    readonly property color text: "#1f1f1f"
    // Captions, detail lines and hints: 6.7:1 against white.
    readonly property color secondaryText: "#5c5c5c"
    readonly property color disabled: "#b8b8b8"
    readonly property color divider: "#dcdcdc"
    // Remarks the user must not miss.
    readonly property color note: "#fff4d6"
    readonly property color noteBorder: "#d9a521"

    readonly property int touchTarget: 48
    readonly property int headerHeight: 56
    readonly property int margin: 16
    readonly property int gap: 8
    readonly property int radius: 6
    // Windows at least this wide show two columns.
    readonly property int wideWidth: 900

    readonly property int titleSize: 20
    readonly property int nameSize: 22
    readonly property int bodySize: 16
    readonly property int captionSize: 13

    readonly property string iconPath: "image://icons/"

    // Money as "1.234,50 €", read the way the office program writes its figures;
    // anything else ("--", a word) stays as it is.
    function money(text) {
        return T.FigureTexts.money(text)
    }
    // A percentage (the discount) as stored, with its sign: "5,00 %".
    function percent(text) {
        return T.FigureTexts.percent(text)
    }
}
