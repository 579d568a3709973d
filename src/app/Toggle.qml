import QtQuick
import QtQuick.Controls

// An on/off switch for the header bar: a pale track and a white knob that turns wine
// red when on. Drawn with plain rectangles so both renderers show the knob.
Switch {
    id: control
    padding: 8
    indicator: Rectangle {
        implicitWidth: 40
        implicitHeight: 22
        x: control.leftPadding
        y: (control.height - height) / 2
        radius: height / 2
        color: control.checked ? "#f6c6d3" : "#6e1a33"
        border.color: "white"
        Rectangle {
            width: 18
            height: 18
            radius: 9
            y: 2
            x: control.checked ? parent.width - width - 2 : 2
            color: control.checked ? "#8e2443" : "white"
            border.color: "white"
            border.width: control.checked ? 2 : 0
            Behavior on x {
                NumberAnimation { duration: 120 }
            }
        }
    }
    contentItem: Item {}
}
