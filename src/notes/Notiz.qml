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
    required property T.TNotiz screen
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
                text: page.screen.Label2.text
                Layout.leftMargin: 4
            }
            T.HeaderButton {
                objectName: "Button1"
                iconName: "delete"
                accessibleName: "Löschen"
                onClicked: page.screen.Button1Click()
            }
            T.HeaderButton {
                objectName: "Button19"
                iconName: "disk"
                accessibleName: "Speichern"
                onClicked: page.screen.Button19Click()
            }
            T.HeaderButton {
                objectName: "Button3"
                iconName: "check"
                accessibleName: "Speichern und schließen"
                onClicked: page.screen.Button3Click()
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
                objectName: "ebesonder"
                Accessible.name: page.screen.Label2.text
                text: page.screen.ebesonder.text
                wrapMode: TextEdit.Wrap
                font.pixelSize: 16
                color: page.style.text
                padding: page.style.margin
                placeholderText: "Notizen …"
                background: null
                onTextChanged: if (text !== page.screen.ebesonder.text) page.screen.ebesonder.text = text
            }
        }
    }
}
