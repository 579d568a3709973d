import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// Settings: FTP access, sync interval, switches, modes, font size; the footer starts
// the manual transfers and shows their progress.
Page {
    id: page
    required property T.TStammdatenF screen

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
                onClicked: page.screen.Button3Click()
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
        visible: page.screen.labData.visible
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

            FieldLabel { text: page.screen.Label5.text }
            T.ChoiceField {
                objectName: "fontSize"
                Accessible.name: page.screen.Label5.text
                model: page.screen.cbFontSize.items
                currentIndex: page.screen.cbFontSize.itemIndex
                onActivated: index => page.screen.cbFontSize.itemIndex = index
                Layout.leftMargin: 16
            }
            FieldLabel { text: page.screen.Label1.text }
            FieldEdit {
                objectName: "host"
                field: page.screen.ehost
                Accessible.name: page.screen.Label1.text
                onActiveFocusChanged: if (activeFocus) page.screen.ehostClick()
            }
            FieldLabel { text: page.screen.Label2.text }
            FieldEdit {
                field: page.screen.euser
                Accessible.name: page.screen.Label2.text
                onActiveFocusChanged: if (activeFocus) page.screen.ehostClick()
            }
            FieldLabel { text: page.screen.Label3.text }
            FieldEdit {
                objectName: "password"
                field: page.screen.epassw
                Accessible.name: page.screen.Label3.text
                // Qt empties a password field's name and description once a screen
                // reader starts and then describes the field by its placeholder.
                placeholderText: page.screen.Label3.text
                onActiveFocusChanged: if (activeFocus) page.screen.ehostClick()
            }
            FieldLabel { text: page.screen.Label8.text }
            RowLayout {
                Layout.leftMargin: 16
                TextField {
                    objectName: "syncInterval"
                    Accessible.name: page.screen.Label8.text
                    Accessible.description: page.screen.Label9.text.trim()
                    text: page.screen.edsync.text
                    inputMethodHints: Qt.ImhDigitsOnly
                    onTextEdited: page.screen.edsync.text = text
                    Layout.preferredWidth: 80
                }
                Label { text: page.screen.Label9.text }
            }
            Tick { field: page.screen.cbdel }
            Tick { field: page.screen.cblog }
            Tick { field: page.screen.cbIstKassierhilfe }
            Tick { field: page.screen.cbHatTastatur }
            T.ActionButton {
                kind: "text"
                text: page.screen.Button4.text
                onClicked: page.screen.Button4Click()
                Layout.leftMargin: 4
                Layout.topMargin: 4
                Layout.bottomMargin: 8
            }
        }
    }

    ScrollView {
        anchors.fill: parent
        visible: page.screen.labstatus.visible
        TextArea {
            objectName: "status"
            Accessible.name: "Status"
            readOnly: true
            text: page.screen.Mstatus.text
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
                    text: page.screen.Button2.text
                    iconName: "download"
                    enabled: !page.screen.busy
                    Layout.fillWidth: true
                    onClicked: page.screen.Button2Click()
                }
                T.ActionButton {
                    kind: "tonal"
                    text: page.screen.Button1.text
                    iconName: "upload"
                    enabled: !page.screen.busy
                    Layout.fillWidth: true
                    onClicked: page.screen.Button1Click()
                }
                BusyIndicator {
                    running: page.screen.AniIndicator1.running
                    visible: running
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                }
            }
            ProgressBar {
                from: 0
                to: page.screen.pb.maximum
                value: page.screen.pb.value
                Layout.fillWidth: true
            }
        }
    }
}
