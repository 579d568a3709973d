import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// The notes pad: one free text over the whole page; the header saves, saves and
// closes, or empties it. The back arrow leaves without saving; the text stays until
// the app ends.
Page {
    id: page
    required property T.NotesScreen screen
    readonly property T.Style style: T.Style {}

    background: Rectangle { color: page.style.page }

    header: T.HeaderBar {
        RowLayout {
            anchors.fill: parent
            spacing: 0
            T.HeaderButton {
                objectName: "closeButton"
                iconName: "back"
                accessibleName: "Zurück"
                onClicked: page.screen.CloseClick()
            }
            T.HeaderTitle {
                objectName: "header"
                text: page.screen.titleLabel.text
                Layout.leftMargin: 4
            }
            T.HeaderButton {
                objectName: "clearButton"
                iconName: "delete"
                accessibleName: "Löschen"
                onClicked: page.screen.clearText()
            }
            T.HeaderButton {
                objectName: "saveButton"
                iconName: "disk"
                accessibleName: "Speichern"
                onClicked: page.screen.save()
            }
            T.HeaderButton {
                objectName: "saveAndCloseButton"
                iconName: "check"
                accessibleName: "Speichern und schließen"
                onClicked: page.screen.saveAndClose()
            }
        }
    }

    Rectangle {
        id: sheet
        width: Math.min(parent.width - 2 * page.style.margin, 760)
        x: (parent.width - width) / 2
        y: page.style.margin
        height: parent.height - 2 * page.style.margin
        color: page.style.surface
        radius: page.style.radius
        border.color: note.activeFocus ? page.style.primary : page.style.divider

        ScrollView {
            id: scroller
            anchors.fill: parent
            anchors.margins: 1
            clip: true
            TextArea {
                id: note
                objectName: "noteEdit"
                Accessible.name: page.screen.titleLabel.text
                text: page.screen.noteEdit.text
                wrapMode: TextEdit.Wrap
                font.pixelSize: 16
                color: page.style.text
                padding: page.style.margin
                placeholderText: "Notizen …"
                background: null
                onTextChanged: if (text !== page.screen.noteEdit.text) page.screen.noteEdit.text = text
            }
        }
    }
}
