import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// A new appointment: the day, start and end (the end follows the start), the note;
// "ok" stores it and sends it to TRAMINOR7, "abbrechen" leaves without storing.
Page {
    id: page
    required property T.AppointmentScreen screen
    readonly property T.Style style: T.Style {}

    background: Rectangle { color: page.style.page }

    header: T.HeaderBar {
        RowLayout {
            anchors.fill: parent
            spacing: 0
            T.HeaderTitle {
                text: page.screen.titleLabel.text
                subtitle: page.screen.dateEdit.text
                Layout.leftMargin: 16
            }
            T.HeaderButton {
                objectName: "cancelButton"
                iconName: "close"
                accessibleName: "Abbrechen"
                onClicked: page.screen.cancel()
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
                objectName: "dateEdit"
                caption: page.screen.captions[0].text
                edit: page.screen.dateEdit
            }
            RowLayout {
                spacing: 12
                Layout.fillWidth: true
                Field {
                    objectName: "startEdit"
                    caption: page.screen.captions[1].text
                    edit: page.screen.startEdit
                }
                Field {
                    objectName: "endEdit"
                    caption: page.screen.captions[2].text
                    edit: page.screen.endEdit
                }
            }
            T.Caption {
                text: page.screen.captions[3].text
                Layout.topMargin: 4
            }
            TextArea {
                id: note
                objectName: "noteEdit"
                Accessible.name: page.screen.captions[3].text
                text: page.screen.noteEdit.text
                font.pixelSize: 16
                wrapMode: TextEdit.Wrap
                Layout.fillWidth: true
                Layout.minimumHeight: 120
                onTextChanged: if (text !== page.screen.noteEdit.text) page.screen.noteEdit.text = text
            }
            RowLayout {
                spacing: 12
                Layout.topMargin: 12
                T.ActionButton {
                    objectName: "okButton"
                    text: page.screen.okButton.text
                    Layout.preferredWidth: 140
                    onClicked: page.screen.save()
                }
                T.ActionButton {
                    objectName: "abortButton"
                    kind: "text"
                    text: page.screen.cancelButton.text
                    onClicked: page.screen.cancel()
                }
            }
            // What the return to TRAMINOR7 reports while it runs.
            T.Caption {
                visible: page.screen.returnLog.lines.length > 0
                text: page.screen.captions[4].text
                Layout.topMargin: 8
            }
            Label {
                objectName: "returnLog"
                visible: page.screen.returnLog.lines.length > 0
                text: page.screen.returnLog.text
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: page.style.secondaryText
                Layout.fillWidth: true
            }
        }
    }
}
