import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A row action that hands a value to the phone, the mail program or the map: a wine-red
// picture on a 48 × 48 touch area, disabled while the value it needs is empty.
ToolButton {
    property string iconName
    property string value
    // What a screen reader says for the picture ("Anrufen", "Route" …).
    property string accessibleName
    Accessible.name: accessibleName
    enabled: value.trim().length > 0
    icon.source: "image://icons/" + iconName + ".svg"
    icon.color: enabled ? "#8e2443" : "#c4c4c4"
    icon.width: 24
    icon.height: 24
    Layout.preferredWidth: 48
    Layout.preferredHeight: 48
}
