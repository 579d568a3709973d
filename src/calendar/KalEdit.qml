import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// A new appointment: the day, start and end (the end follows the start), the note;
// "ok" stores it and sends it to TRAMINOR7, "abbrechen" leaves without storing.
Page {
    id: page
    required property T.TKalEdit screen
    readonly property T.Style style: T.Style {}

    background: Rectangle { color: page.style.page }

    header: T.HeaderBar {
        RowLayout {
            anchors.fill: parent
            spacing: 0
            T.HeaderTitle {
                text: page.screen.Label6.text
                subtitle: page.screen.eddatum.text
                Layout.leftMargin: 16
            }
            T.HeaderButton {
                objectName: "cancelButton"
                iconName: "close"
                accessibleName: "Abbrechen"
                onClicked: page.screen.Button2Click()
            }
        }
    }

    // A caption above its field.
    component Field: ColumnLayout {
        id: box
        property alias caption: captionLabel.text
        property alias input: field
        property T.Edit edit
        spacing: 2
        Layout.fillWidth: true
        T.Caption {
            id: captionLabel
        }
        TextField {
            id: field
            Accessible.name: box.caption
            text: box.edit ? box.edit.text : ""
            font.pixelSize: 16
            inputMethodHints: Qt.ImhPreferNumbers | Qt.ImhNoPredictiveText
            Layout.fillWidth: true
            onTextEdited: if (box.edit) box.edit.text = text
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: form.implicitHeight + 2 * page.style.margin
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: form
            width: Math.min(scroller.width - 2 * page.style.margin, 560)
            x: (scroller.width - width) / 2
            y: page.style.margin
            spacing: page.style.gap

            Field {
                objectName: "eddatum"
                caption: page.screen.captions[0].text
                edit: page.screen.eddatum
            }
            RowLayout {
                spacing: 12
                Layout.fillWidth: true
                Field {
                    objectName: "edanf"
                    caption: page.screen.captions[1].text
                    edit: page.screen.edanf
                }
                Field {
                    objectName: "edende"
                    caption: page.screen.captions[2].text
                    edit: page.screen.edende
                }
            }
            T.Caption {
                text: page.screen.captions[3].text
                Layout.topMargin: 4
            }
            TextArea {
                id: note
                objectName: "ednotiz"
                Accessible.name: page.screen.captions[3].text
                text: page.screen.ednotiz.text
                font.pixelSize: 16
                wrapMode: TextEdit.Wrap
                Layout.fillWidth: true
                Layout.minimumHeight: 120
                onTextChanged: if (text !== page.screen.ednotiz.text) page.screen.ednotiz.text = text
            }
            RowLayout {
                spacing: 12
                Layout.topMargin: 12
                T.ActionButton {
                    objectName: "okButton"
                    text: page.screen.Button1.text
                    Layout.preferredWidth: 140
                    onClicked: page.screen.Button1Click()
                }
                T.ActionButton {
                    objectName: "abortButton"
                    kind: "text"
                    text: page.screen.Button2.text
                    onClicked: page.screen.Button2Click()
                }
            }
            // What the return to TRAMINOR7 reports while it runs.
            T.Caption {
                visible: page.screen.Memo1.lines.length > 0
                text: page.screen.captions[4].text
                Layout.topMargin: 8
            }
            Label {
                objectName: "Memo1"
                visible: page.screen.Memo1.lines.length > 0
                text: page.screen.Memo1.text
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: page.style.secondaryText
                Layout.fillWidth: true
            }
        }
    }
}
