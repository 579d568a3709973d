import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The title in a header bar: white, bold, 20 px (or pointSize points where a screen
// follows the font size of the settings), one line; an optional second line (the record
// the screen is about) in 14 px below it.
ColumnLayout {
    property alias text: title.text
    property alias subtitle: subtitleLabel.text
    property int alignment: Text.AlignLeft
    property int pointSize: 0

    spacing: 0
    Layout.fillWidth: true
    Layout.alignment: Qt.AlignVCenter
    Label {
        id: title
        color: "white"
        font.pixelSize: parent.pointSize > 0 ? Math.round(parent.pointSize * 4 / 3) : 20
        font.bold: true
        elide: Text.ElideRight
        horizontalAlignment: parent.alignment
        Layout.fillWidth: true
    }
    Label {
        id: subtitleLabel
        objectName: "headerSubtitle"
        visible: text.length > 0
        color: "white"
        opacity: 0.9
        font.pixelSize: 14
        elide: Text.ElideRight
        horizontalAlignment: parent.alignment
        Layout.fillWidth: true
    }
}
