import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A button with a caption, at least 48 px high. "filled" for the one main action of a
// screen (white on wine red), "tonal" for large actions beside it (wine red on the pale
// tint), "text" for quiet ones. The background is a plain rectangle: the style's own is
// drawn through a shadow effect that the software renderer leaves out, which left
// white text on white.
Button {
    id: control
    property string kind: "filled"
    property string iconName

    readonly property color fill: kind === "filled" ? "#8e2443" : kind === "tonal" ? "#f6eef0" : "transparent"
    readonly property color pressedFill: kind === "filled" ? "#6e1a33" : "#ead5db"
    readonly property color ink: !enabled ? "#9e9e9e" : kind === "filled" ? "white" : "#8e2443"

    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    padding: 12
    horizontalPadding: 16
    font.pixelSize: 16
    font.capitalization: Font.MixedCase
    icon.source: iconName ? "image://icons/" + iconName + ".svg" : ""
    icon.color: ink
    Material.foreground: ink

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 48
        radius: 6
        color: !control.enabled && control.kind !== "text" ? "#e6e6e6"
             : control.down ? control.pressedFill : control.fill
        border.width: control.kind === "tonal" ? 1 : 0
        border.color: "#e3cbd2"
    }
}
