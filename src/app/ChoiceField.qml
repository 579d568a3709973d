import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A choice from a short list, 48 px high. Box and drop-down list are plain rectangles:
// the style draws both through a shadow effect the software renderer leaves out, which
// left the opened list without a background.
ComboBox {
    id: control
    implicitHeight: 48
    topInset: 0
    bottomInset: 0
    font.pixelSize: 16
    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 48
        radius: 4
        color: control.down ? "#f6eef0" : "white"
        border.color: control.activeFocus ? "#8e2443" : "#bdbdbd"
    }
    // The text part, as the style draws it, but named like the box: a screen reader
    // that lands on it says what it is for.
    contentItem: TextField {
        leftPadding: control.editable ? 2 : 12
        rightPadding: control.editable ? 2 : 0
        topPadding: 6
        bottomPadding: 6
        text: control.editable ? control.editText : control.displayText
        enabled: control.editable
        autoScroll: control.editable
        readOnly: control.down
        inputMethodHints: control.inputMethodHints
        font: control.font
        color: control.enabled ? control.Material.foreground : control.Material.hintTextColor
        verticalAlignment: Text.AlignVCenter
        background: null
        Accessible.name: control.Accessible.name
    }
    popup.background: Rectangle {
        color: "white"
        radius: 4
        border.color: "#bdbdbd"
    }
}
