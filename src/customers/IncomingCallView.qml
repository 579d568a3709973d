import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// Incoming call from a known customer: the name and the way to the customer's card.
Page {
    id: page
    required property T.IncomingCallScreen screen
    readonly property T.Style style: T.Style {}

    background: Rectangle { color: page.style.page }

    header: T.HeaderBar {
        RowLayout {
            anchors.fill: parent
            spacing: 0
            T.HeaderTitle {
                text: page.screen.Header.text
                Layout.leftMargin: 16
            }
            T.HeaderButton {
                iconName: "close"
                accessibleName: "Schließen"
                onClicked: page.screen.closeScreen()
            }
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * page.style.margin, 420)
        spacing: 16
        Image {
            source: page.style.iconPath + "call.svg"
            sourceSize.width: 56
            sourceSize.height: 56
            opacity: 0.35
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "callerLabel"
            text: page.screen.callerLabel.text
            color: page.style.text
            font.pixelSize: 28
            font.bold: true
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
            Layout.bottomMargin: 8
        }
        T.ActionButton {
            objectName: "goToCustomer"
            // The caption's leading blanks made room for the picture in a layout that
            // did not place pictures itself; here the button does.
            text: page.screen.goToCustomerButton.text.trim()
            iconName: "person"
            Layout.fillWidth: true
            onClicked: page.screen.goToCustomerClicked()
        }
        T.ActionButton {
            objectName: "cancelCall"
            kind: "text"
            text: page.screen.cancelButton.text
            Layout.fillWidth: true
            onClicked: page.screen.cancelCall()
        }
    }
}
