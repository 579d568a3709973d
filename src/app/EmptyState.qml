import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// What a screen shows while it has nothing to show: a large faint picture, one line
// that says what is missing and how to get it, and the button that leads there.
ColumnLayout {
    id: empty
    property string iconName
    property string text
    property string actionText
    property string actionIcon
    signal action()

    spacing: 16
    Image {
        source: "image://icons/" + empty.iconName + ".svg"
        sourceSize.width: 72
        sourceSize.height: 72
        opacity: 0.35
        Layout.alignment: Qt.AlignHCenter
    }
    Label {
        objectName: "emptyText"
        text: empty.text
        color: "#5c5c5c"
        font.pixelSize: 18
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
    }
    ActionButton {
        objectName: "emptyAction"
        visible: empty.actionText.length > 0
        text: empty.actionText
        iconName: empty.actionIcon
        onClicked: empty.action()
        Layout.alignment: Qt.AlignHCenter
    }
}
