import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// The reminder callout over the main screen's tiles: what is due, "erledigt", or
// "später" by the delay chosen below it. It comes in with a short fade and slide, and
// its buttons take no tap until the screen arms it: a finger on its way to a tile
// must not mark a reminder done that nobody has read.
Pane {
    id: callout
    objectName: "reminderCallout"
    required property T.MainScreen screen
    readonly property T.Style style: T.Style {}
    padding: callout.style.margin
    // Sized by its column: the mouse area beside it would leave the pane without size.
    contentWidth: column.implicitWidth
    contentHeight: column.implicitHeight
    opacity: 0
    transform: Translate {
        id: slide
        y: 24
    }
    Component.onCompleted: arrival.start()
    ParallelAnimation {
        id: arrival
        NumberAnimation { target: callout; property: "opacity"; to: 1; duration: 250; easing.type: Easing.OutCubic }
        NumberAnimation { target: slide; property: "y"; to: 0; duration: 250; easing.type: Easing.OutCubic }
    }
    background: Rectangle {
        color: callout.style.surface
        radius: callout.style.radius
        border.color: callout.style.primary
        border.width: 2
    }
    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 12
        RowLayout {
            spacing: 8
            Image {
                source: callout.style.iconPath + "alarm.svg"
                sourceSize.width: 24
                sourceSize.height: 24
            }
            Label {
                text: callout.screen.reminderTitle.text
                color: callout.style.primary
                font.bold: true
                font.pixelSize: 20
            }
        }
        Label {
            objectName: "reminderWhen"
            text: callout.screen.reminderWhen.text
            visible: text.length > 0
            color: callout.style.secondaryText
            font.pixelSize: 15
            Layout.fillWidth: true
        }
        Label {
            objectName: "reminderText"
            // A follow-up names its customer on a line of its own; a stored "|" is a
            // line break too.
            text: callout.screen.reminderCustomer.text.replace(/\r\n/g, "\n")
            wrapMode: Text.Wrap
            font.pixelSize: 17
            color: callout.style.text
            Layout.fillWidth: true
        }
        T.ActionButton {
            objectName: "reminderDone"
            text: callout.screen.reminderDoneButton.text
            Layout.fillWidth: true
            onClicked: callout.screen.reminderDone()
        }
        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Label {
                text: callout.screen.postponeCaption.text
                color: callout.style.secondaryText
                font.pixelSize: 14
            }
            T.ChoiceField {
                objectName: "postponeChoice"
                Accessible.name: callout.screen.postponeCaption.text.replace(/:\s*$/, "")
                model: callout.screen.postponeChoice.items
                currentIndex: callout.screen.postponeChoice.itemIndex
                onActivated: index => callout.screen.postponeChoice.itemIndex = index
                Layout.fillWidth: true
            }
            T.ActionButton {
                objectName: "reminderLater"
                kind: "tonal"
                text: callout.screen.postponeButton.text
                onClicked: callout.screen.postponeReminder()
            }
        }
    }

    // Swallows taps while the callout settles.
    MouseArea {
        objectName: "reminderSettling"
        anchors.fill: parent
        z: 1
        enabled: !callout.screen.reminderCallout.enabled
        visible: enabled
    }
}
