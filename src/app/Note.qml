import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A remark the user must not miss: a pale amber box with a marked left edge, the
// caption in bold and the text below it, wrapped.
Rectangle {
    id: note
    property string caption
    property string text
    property real textPointSize: 12

    color: "#fff4d6"
    radius: 6
    border.color: "#e9cf87"
    implicitHeight: content.implicitHeight + 20
    Layout.fillWidth: true

    Rectangle {
        width: 4
        radius: 2
        color: "#d9a521"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: 6
    }
    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 12
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        spacing: 10
        Image {
            source: "image://icons/info.svg"
            sourceSize.width: 20
            sourceSize.height: 20
            Layout.alignment: Qt.AlignTop
        }
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Label {
                text: note.caption
                color: "#6b4e00"
                font.pixelSize: 13
                font.bold: true
            }
            Label {
                objectName: "noteText"
                text: note.text
                color: "#1f1f1f"
                font.pointSize: note.textPointSize
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
    }
}
