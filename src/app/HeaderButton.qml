import QtQuick
import QtQuick.Controls

// An icon button of a header bar: white picture, 48 × 48 touch area.
ToolButton {
    property string iconName
    // What a screen reader says for the picture ("Schließen", "Speichern" …).
    property string accessibleName
    Accessible.name: accessibleName
    icon.source: "image://icons/" + iconName + ".svg"
    icon.color: enabled ? "white" : "#c98a9b"
    icon.width: 24
    icon.height: 24
    implicitWidth: 48
    implicitHeight: 48
}
