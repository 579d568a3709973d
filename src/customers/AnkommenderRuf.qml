import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// Incoming call from a known customer: the name and the way to the customer's card.
Page {
    id: page
    required property T.TAnkommenderRuf screen

    header: T.HeaderBar {
        RowLayout {
            anchors.fill: parent
            Label {
                text: page.screen.Header.text
                color: "white"
                font.pixelSize: 20
                font.bold: true
                Layout.leftMargin: 16
                Layout.fillWidth: true
            }
            ToolButton {
                icon.source: "qrc:/qt/qml/Traminor/src/app/icons/close.svg"
                icon.color: "white"
                onClicked: page.screen.ImageControl12Click()
            }
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        spacing: 24
        Label {
            objectName: "lName"
            text: page.screen.lName.text
            font.pixelSize: 28
            font.bold: true
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
        Button {
            objectName: "goToCustomer"
            text: page.screen.Button1.text
            icon.source: "qrc:/qt/qml/Traminor/src/app/icons/person.svg"
            highlighted: true
            Layout.fillWidth: true
            onClicked: page.screen.Button1Click()
        }
        Button {
            text: page.screen.Button2.text
            flat: true
            Layout.fillWidth: true
            onClicked: page.screen.Button2Click()
        }
    }
}
