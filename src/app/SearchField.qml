import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Traminor as T

// The search box above a list: a magnifier, the placeholder "Suchen …" and a clear
// button while there is text. It edits the list's own search box state.
TextField {
    id: field
    required property T.SearchBox box
    signal entered()

    text: box.text
    placeholderText: "Suchen …"
    Accessible.name: "Suchen"
    Accessible.searchEdit: true
    leftPadding: 44
    rightPadding: clearButton.visible ? 48 : 12
    font.pixelSize: 16
    inputMethodHints: Qt.ImhNoPredictiveText
    onTextEdited: box.text = text
    onActiveFocusChanged: if (activeFocus) field.entered()
    background: Rectangle {
        color: "white"
        Rectangle {
            width: parent.width
            height: field.activeFocus ? 2 : 1
            anchors.bottom: parent.bottom
            color: field.activeFocus ? "#8e2443" : "#bdbdbd"
        }
    }

    Image {
        source: "image://icons/search.svg"
        sourceSize.width: 20
        sourceSize.height: 20
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        opacity: 0.7
    }
    ToolButton {
        id: clearButton
        objectName: "clearSearch"
        Accessible.name: "Suche leeren"
        visible: field.text.length > 0
        icon.source: "image://icons/clear.svg"
        icon.color: "#5c5c5c"
        width: 48
        height: 48
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        onClicked: {
            field.box.text = ""
            field.forceActiveFocus()
        }
    }
}
