import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// Customer editing: ten fields top to bottom, name and address beside the contact
// fields on wide windows; Enter moves down to the remarks, where it starts a new line.
Page {
    id: page
    required property T.CustomerEditScreen screen
    readonly property T.Style style: T.Style {}
    readonly property bool wide: width >= style.wideWidth
    // Whom the screen edits, as the card names them; empty for a new customer. Taken
    // once, so the title does not follow the typing.
    property string editedName: ""
    readonly property var salutations: ["Herr", "Frau", "Familie", "Firma"]

    function keyCode(key) {
        return key === Qt.Key_Return || key === Qt.Key_Enter ? 13 : key
    }
    function focusItem(index) {
        if (index < personFields.count)
            return personFields.itemAt(index) ? personFields.itemAt(index).edit : null
        if (index < personFields.count + contactFields.count) {
            const box = contactFields.itemAt(index - personFields.count)
            return box ? box.edit : null
        }
        return index === screen.fields.length ? remarks : null
    }
    function applyFocus() {
        const item = focusItem(screen.focusIndex)
        if (item)
            item.forceActiveFocus()
    }
    Connections {
        target: page.screen
        function onFocusIndexChanged() { page.applyFocus() }
    }
    Component.onCompleted: {
        editedName = (screen.fields[2].text + " " + screen.fields[1].text).trim()
        applyFocus()
    }

    background: Rectangle { color: page.style.page }

    header: T.HeaderBar {
        RowLayout {
            anchors.fill: parent
            spacing: 0
            T.HeaderTitle {
                objectName: "editTitle"
                text: page.editedName.length > 0 ? page.editedName : page.screen.titleLabel.text
                subtitle: page.editedName.length > 0 ? page.screen.titleLabel.text : ""
                Layout.leftMargin: 16
            }
            // Taps only: a button holding the focus would be pressed by the next blank
            // typed, and save or throw away the card unseen.
            T.HeaderButton {
                objectName: "saveButton"
                iconName: "save"
                accessibleName: "Speichern"
                focusPolicy: Qt.NoFocus
                onClicked: page.screen.save()
            }
            T.HeaderButton {
                objectName: "cancelButton"
                iconName: "close"
                accessibleName: "Abbrechen"
                focusPolicy: Qt.NoFocus
                onClicked: page.screen.cancel()
            }
        }
    }

    // One field: its caption above, the edit below. The salutation offers the usual
    // words in a list beside the edit and still takes any text.
    component FieldBox: ColumnLayout {
        id: fieldBox
        required property int modelData
        readonly property int index: modelData
        readonly property T.Edit field: page.screen.fields[index]
        property alias edit: input
        spacing: 2
        Layout.fillWidth: true
        T.Caption {
            text: page.screen.fieldCaptions[fieldBox.index].text
            Layout.topMargin: 8
        }
        TextField {
            id: input
            objectName: "field" + fieldBox.index
            Accessible.name: page.screen.fieldCaptions[fieldBox.index].text
            text: fieldBox.field.text
            font.pixelSize: 16
            rightPadding: suggestions.visible ? 48 : 12
            inputMethodHints: fieldBox.field.inputKind === T.Edit.Phone ? Qt.ImhDialableCharactersOnly
                            : fieldBox.field.inputKind === T.Edit.Email ? (Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase)
                            : fieldBox.field.inputKind === T.Edit.Name ? Qt.ImhNoPredictiveText
                            : Qt.ImhNone
            Layout.fillWidth: true
            onTextEdited: {
                fieldBox.field.text = text
                // Touch keyboards commit text without key events.
                if (fieldBox.field.inputKind === T.Edit.Email)
                    page.screen.eemailKeyUp()
            }
            onActiveFocusChanged: if (activeFocus) {
                // A tap into a field moves the Enter chain there.
                page.screen.FieldFocused(fieldBox.index)
                page.screen.eanredeEnter()
            }
            Keys.onReleased: event => page.screen.FieldKeyUp(fieldBox.index, page.keyCode(event.key))

            ToolButton {
                id: suggestions
                objectName: "salutations"
                Accessible.name: "Anrede wählen"
                visible: fieldBox.index === 0
                focusPolicy: Qt.NoFocus
                icon.source: page.style.iconPath + "dropdown.svg"
                icon.color: page.style.secondaryText
                width: 48
                height: 48
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                onClicked: salutationMenu.open()
            }
            Menu {
                id: salutationMenu
                y: input.height
                width: Math.max(180, input.width / 2)
                x: input.width - width
                background: Rectangle {
                    implicitWidth: 180
                    color: page.style.surface
                    radius: 4
                    border.color: page.style.divider
                }
                Repeater {
                    model: page.salutations
                    MenuItem {
                        required property string modelData
                        objectName: "salutation_" + modelData
                        text: modelData
                        onTriggered: {
                            fieldBox.field.text = modelData
                            input.forceActiveFocus()
                        }
                    }
                }
            }
        }
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth

        GridLayout {
            x: page.style.margin
            width: scroller.availableWidth - 2 * page.style.margin
            columns: page.wide ? 2 : 1
            columnSpacing: 32
            rowSpacing: 0

            // Name and address.
            ColumnLayout {
                spacing: 0
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                Repeater {
                    id: personFields
                    model: [0, 1, 2, 3, 4]
                    delegate: FieldBox {}
                }
            }
            // Numbers and mail.
            ColumnLayout {
                spacing: 0
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                Repeater {
                    id: contactFields
                    model: [5, 6, 7, 8]
                    delegate: FieldBox {}
                }
            }

            ColumnLayout {
                spacing: 2
                Layout.columnSpan: page.wide ? 2 : 1
                Layout.fillWidth: true
                Layout.bottomMargin: page.style.margin
                T.Caption {
                    text: page.screen.remarksCaption.text
                    Layout.topMargin: 8
                }
                TextArea {
                    id: remarks
                    objectName: "remarks"
                    Accessible.name: page.screen.remarksCaption.text
                    text: page.screen.remarksEdit.text
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: 16
                    Layout.fillWidth: true
                    Layout.minimumHeight: 100
                    onTextChanged: if (activeFocus) page.screen.remarksEdit.text = text
                    onActiveFocusChanged: if (activeFocus) {
                        page.screen.FieldFocused(page.screen.fields.length)
                        page.screen.eanredeEnter()
                    }
                    // Enter, with Shift or Ctrl as well, starts a new line (the return
                    // file carries it as "|"); the focus stays in the remarks.
                    function newLine(event) {
                        remarks.remove(remarks.selectionStart, remarks.selectionEnd)
                        remarks.insert(remarks.cursorPosition, "\n")
                        event.accepted = true
                    }
                    Keys.onReturnPressed: event => newLine(event)
                    Keys.onEnterPressed: event => newLine(event)
                }
            }
        }
    }
}
