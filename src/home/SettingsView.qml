import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// Settings: FTP access, sync interval, switches, modes, font size; the footer starts
// the manual transfers and shows their progress.
Page {
    id: page
    required property T.SettingsScreen screen

    readonly property T.Style style: T.Style {}
    background: Rectangle { color: page.style.page }

    header: T.HeaderBar {
        RowLayout {
            anchors.fill: parent
            spacing: 0
            T.HeaderButton {
                objectName: "backButton"
                iconName: "back"
                accessibleName: "Zurück"
                onClicked: page.screen.saveAndClose()
            }
            T.HeaderTitle {
                text: page.screen.HeaderLabel.text
                Layout.leftMargin: 4
            }
        }
    }

    ScrollView {
        id: settingsPanel
        anchors.fill: parent
        visible: page.screen.dataArea.visible
        contentWidth: availableWidth

        // Fields of a readable length, centred on wide windows.
        ColumnLayout {
            width: Math.min(settingsPanel.availableWidth, 720)
            x: (settingsPanel.availableWidth - width) / 2
            spacing: 2

            component FieldLabel: T.Caption {
                Layout.leftMargin: 16
                Layout.topMargin: 8
            }
            component FieldEdit: TextField {
                property T.Edit field
                text: field.text
                echoMode: field.password ? TextInput.Password : TextInput.Normal
                inputMethodHints: field.inputKind === T.Edit.Number ? Qt.ImhDigitsOnly
                                : field.inputKind === T.Edit.Url ? (Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase)
                                : field.password ? (Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText)
                                : Qt.ImhNone
                onTextEdited: field.text = text
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
            }
            component Tick: CheckBox {
                property T.CheckBox field
                text: field.text
                checked: field.checked
                onToggled: field.checked = checked
                Layout.leftMargin: 8
            }

            FieldLabel { text: page.screen.fontSizeCaption.text }
            T.ChoiceField {
                objectName: "fontSize"
                Accessible.name: page.screen.fontSizeCaption.text
                model: page.screen.fontSizeChoice.items
                currentIndex: page.screen.fontSizeChoice.itemIndex
                onActivated: index => page.screen.fontSizeChoice.itemIndex = index
                Layout.leftMargin: 16
            }
            FieldLabel { text: page.screen.hostCaption.text }
            FieldEdit {
                objectName: "host"
                field: page.screen.hostEdit
                Accessible.name: page.screen.hostCaption.text
                onActiveFocusChanged: if (activeFocus) page.screen.showTouchKeyboard()
            }
            FieldLabel { text: page.screen.userCaption.text }
            FieldEdit {
                field: page.screen.userEdit
                Accessible.name: page.screen.userCaption.text
                onActiveFocusChanged: if (activeFocus) page.screen.showTouchKeyboard()
            }
            FieldLabel { text: page.screen.passwordCaption.text }
            FieldEdit {
                objectName: "password"
                field: page.screen.passwordEdit
                Accessible.name: page.screen.passwordCaption.text
                // Qt empties a password field's name and description once a screen
                // reader starts and then describes the field by its placeholder.
                placeholderText: page.screen.passwordCaption.text
                onActiveFocusChanged: if (activeFocus) page.screen.showTouchKeyboard()
            }
            RowLayout {
                visible: page.screen.certificateLabel.visible
                Layout.leftMargin: 16
                Layout.rightMargin: 8
                Label {
                    text: page.screen.certificateLabel.text
                    wrapMode: Text.WrapAnywhere
                    Layout.fillWidth: true
                    Accessible.name: text
                }
                T.ActionButton {
                    kind: "text"
                    text: page.screen.acceptCertificateButton.text
                    enabled: page.screen.acceptCertificateButton.enabled
                    onClicked: page.screen.acceptCertificateAnew()
                }
            }
            FieldLabel { text: page.screen.syncIntervalCaption.text }
            RowLayout {
                Layout.leftMargin: 16
                TextField {
                    objectName: "syncInterval"
                    Accessible.name: page.screen.syncIntervalCaption.text
                    Accessible.description: page.screen.syncIntervalHint.text.trim()
                    text: page.screen.syncIntervalEdit.text
                    inputMethodHints: Qt.ImhDigitsOnly
                    onTextEdited: page.screen.syncIntervalEdit.text = text
                    Layout.preferredWidth: 80
                }
                Label { text: page.screen.syncIntervalHint.text }
            }
            FieldLabel { text: page.screen.collectWarningCaption.text }
            TextField {
                objectName: "collectWarning"
                Accessible.name: page.screen.collectWarningCaption.text
                text: page.screen.collectWarningEdit.text
                inputMethodHints: Qt.ImhDigitsOnly
                onTextEdited: page.screen.collectWarningEdit.text = text
                Layout.leftMargin: 16
                Layout.preferredWidth: 80
            }
            Tick { field: page.screen.deleteAfterLoadBox }
            Tick { field: page.screen.writeLogBox }
            Tick { field: page.screen.cashRegisterAidBox }
            Tick { field: page.screen.hardwareKeyboardBox }
            T.ActionButton {
                kind: "text"
                text: page.screen.updateButton.text
                onClicked: page.screen.openProductPage()
                Layout.leftMargin: 4
                Layout.topMargin: 4
                Layout.bottomMargin: 8
            }
        }
    }

    ScrollView {
        anchors.fill: parent
        visible: page.screen.statusArea.visible
        TextArea {
            objectName: "status"
            Accessible.name: "Status"
            readOnly: true
            text: page.screen.statusList.text
            wrapMode: TextEdit.Wrap
        }
    }

    footer: Pane {
        padding: 8
        background: Rectangle {
            color: page.style.tint
            Rectangle {
                width: parent.width
                height: 1
                color: page.style.tintBorder
            }
        }
        ColumnLayout {
            anchors.fill: parent
            RowLayout {
                Layout.fillWidth: true
                T.ActionButton {
                    text: page.screen.loadButton.text
                    iconName: "download"
                    enabled: !page.screen.busy
                    Layout.fillWidth: true
                    onClicked: page.screen.loadData()
                }
                T.ActionButton {
                    kind: "tonal"
                    text: page.screen.returnButton.text
                    iconName: "upload"
                    enabled: !page.screen.busy
                    Layout.fillWidth: true
                    onClicked: page.screen.returnData()
                }
                BusyIndicator {
                    running: page.screen.busyIndicator.running
                    visible: running
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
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
        }
    }
}
