import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// Customer editing: ten fields top to bottom; Enter moves down to the save button.
Page {
    id: page
    required property T.TEditF screen

    readonly property string iconPath: "qrc:/qt/qml/Traminor/src/app/icons/"

    function keyCode(key) {
        return key === Qt.Key_Return || key === Qt.Key_Enter ? 13 : key
    }
    function focusItem(index) {
        if (index < fields.count)
            return fields.itemAt(index) ? fields.itemAt(index).edit : null
        return index === fields.count ? remarks : saveButton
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
    Component.onCompleted: applyFocus()

    header: T.HeaderBar {
        RowLayout {
            anchors.fill: parent
            Label {
                text: page.screen.Label2.text
                color: "white"
                font.pixelSize: 20
                font.bold: true
                elide: Text.ElideRight
                Layout.leftMargin: 16
                Layout.fillWidth: true
            }
            ToolButton {
                id: saveButton
                objectName: "saveButton"
                icon.source: page.iconPath + "save.svg"
                icon.color: "white"
                onClicked: page.screen.Button1Click()
            }
            ToolButton {
                objectName: "cancelButton"
                icon.source: page.iconPath + "close.svg"
                icon.color: "white"
                onClicked: page.screen.Button2Click()
            }
        }
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: scroller.availableWidth
            spacing: 2

            Repeater {
                id: fields
                model: page.screen.fields
                delegate: ColumnLayout {
                    id: fieldBox
                    required property int index
                    required property T.Edit modelData
                    property alias edit: input
                    spacing: 0
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Label {
                        text: page.screen.fieldCaptions[fieldBox.index].text
                        color: "#666666"
                        font.pixelSize: 13
                        Layout.topMargin: 8
                    }
                    TextField {
                        id: input
                        objectName: "field" + fieldBox.index
                        text: fieldBox.modelData.text
                        inputMethodHints: fieldBox.modelData.inputKind === T.Edit.Phone ? Qt.ImhDialableCharactersOnly
                                        : fieldBox.modelData.inputKind === T.Edit.Email ? (Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase)
                                        : fieldBox.modelData.inputKind === T.Edit.Name ? Qt.ImhNoPredictiveText
                                        : Qt.ImhNone
                        Layout.fillWidth: true
                        onTextEdited: {
                            fieldBox.modelData.text = text
                            // Touch keyboards commit text without key events.
                            if (fieldBox.modelData.inputKind === T.Edit.Email)
                                page.screen.eemailKeyUp()
                        }
                        onActiveFocusChanged: if (activeFocus) page.screen.eanredeEnter()
                        Keys.onReleased: event => page.screen.FieldKeyUp(fieldBox.index, page.keyCode(event.key))
                    }
                }
            }

            Label {
                text: page.screen.ebesonderCaption.text
                color: "#666666"
                font.pixelSize: 13
                Layout.topMargin: 8
                Layout.leftMargin: 16
            }
            TextArea {
                id: remarks
                objectName: "remarks"
                text: page.screen.ebesonder.text
                wrapMode: TextEdit.Wrap
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 16
                Layout.minimumHeight: 100
                onTextChanged: if (activeFocus) page.screen.ebesonder.text = text
                onActiveFocusChanged: if (activeFocus) page.screen.eanredeEnter()
                Keys.onReleased: event => page.screen.FieldKeyUp(fields.count, page.keyCode(event.key))
            }
        }
    }
}
