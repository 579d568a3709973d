import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// Data transfer: two large buttons (return, load), the delete switch from the
// settings, progress and the status list (newest line first).
Page {
    id: page
    required property T.TransferScreen screen
    readonly property T.Style style: T.Style {}

    Component.onCompleted: page.screen.cameToFront()
    background: Rectangle { color: page.style.page }

    header: T.HeaderBar {
        RowLayout {
            anchors.fill: parent
            spacing: 0
            T.HeaderButton {
                objectName: "backButton"
                iconName: "back"
                accessibleName: "Zurück"
                enabled: !page.screen.busy
                onClicked: page.screen.closeScreen()
            }
            T.HeaderTitle {
                text: page.screen.HeaderLabel.text
                Layout.leftMargin: 4
            }
            BusyIndicator {
                running: page.screen.busyIndicator.running
                visible: running
                Material.accent: "white"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                Layout.rightMargin: 8
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: page.style.margin
        spacing: 12

        // Large, so a thumb finds them: wine red on the pale tint, picture left.
        component BigButton: T.ActionButton {
            kind: "tonal"
            enabled: !page.screen.busy
            icon.width: 36
            icon.height: 36
            font.pixelSize: 18
            spacing: 16
            display: AbstractButton.TextBesideIcon
            Layout.fillWidth: true
            Layout.maximumWidth: 560
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 80
        }

        // What the device still holds for TRAMINOR7, before any button is pressed.
        Label {
            objectName: "pendingChanges"
            text: page.screen.pendingLabel.text
            wrapMode: Text.Wrap
            font.pixelSize: 16
            font.bold: !text.startsWith("Alles")
            color: page.style.text
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
            Layout.maximumWidth: 560
            Layout.alignment: Qt.AlignHCenter
        }
        // The last returns and whether TRAMINOR7 has collected each.
        Label {
            objectName: "receipts"
            visible: text.length > 0
            text: page.screen.receiptList.text
            Accessible.name: "Letzte Rückgaben: " + text
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: page.style.text
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
            Layout.maximumWidth: 560
            Layout.alignment: Qt.AlignHCenter
        }
        BigButton {
            objectName: "returnButton"
            iconName: "upload"
            text: page.screen.returnCaption.text
            onClicked: page.screen.returnData()
        }
        BigButton {
            objectName: "loadButton"
            iconName: "download"
            text: page.screen.loadCaption.text
            onClicked: page.screen.loadData()
        }
        CheckBox {
            id: deleteAfterLoad
            text: page.screen.deleteAfterLoadBox.text
            checked: page.screen.deleteAfterLoadBox.checked
            enabled: page.screen.deleteAfterLoadBox.enabled
            Layout.maximumWidth: 560
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignHCenter
            // It only shows the setting, but the setting must stay readable.
            contentItem: Label {
                text: deleteAfterLoad.text
                color: page.style.secondaryText
                font.pixelSize: 14
                leftPadding: deleteAfterLoad.indicator.width + deleteAfterLoad.spacing
                verticalAlignment: Text.AlignVCenter
            }
        }
        ProgressBar {
            objectName: "progressBar"
            Accessible.name: "Fortschritt der Übertragung"
            from: 0
            to: page.screen.progressBar.maximum
            value: page.screen.progressBar.value
            Layout.fillWidth: true
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            TextArea {
                objectName: "status"
                Accessible.name: "Status"
                readOnly: true
                text: page.screen.statusList.text
                wrapMode: TextEdit.Wrap
                font.pixelSize: 14
                background: null
            }
        }
    }
}
