import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// Data transfer: two large buttons (return, load), the delete switch from the
// settings, progress and the status list (newest line first).
Page {
    id: page
    required property T.TUetra screen

    Component.onCompleted: page.screen.FormActivate()

    header: T.HeaderBar {
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "backButton"
                icon.source: "qrc:/qt/qml/Traminor/src/app/icons/back.svg"
                icon.color: "white"
                enabled: !page.screen.busy
                onClicked: page.screen.Button3Click()
            }
            Label {
                text: page.screen.HeaderLabel.text
                color: "white"
                font.pixelSize: 20
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
            }
            BusyIndicator {
                running: page.screen.AniIndicator1.running
                visible: running
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        component BigButton: Button {
            property string iconName
            property string caption
            Layout.fillWidth: true
            Layout.preferredHeight: 88
            enabled: !page.screen.busy
            icon.source: "qrc:/qt/qml/Traminor/src/app/icons/" + iconName + ".svg"
            icon.width: 40
            icon.height: 40
            text: caption
            font.pixelSize: 17
            font.capitalization: Font.MixedCase
        }

        BigButton {
            objectName: "returnButton"
            iconName: "upload"
            caption: page.screen.Label13.text
            onClicked: page.screen.Button1Click()
        }
        BigButton {
            objectName: "loadButton"
            iconName: "download"
            caption: page.screen.Label1.text
            onClicked: page.screen.Button2Click()
        }
        CheckBox {
            text: page.screen.cbdel.text
            checked: page.screen.cbdel.checked
            enabled: page.screen.cbdel.enabled
        }
        ProgressBar {
            from: 0
            to: page.screen.pb.maximum
            value: page.screen.pb.value
            Layout.fillWidth: true
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            TextArea {
                objectName: "status"
                readOnly: true
                text: page.screen.Mstatus.text
                wrapMode: TextEdit.Wrap
            }
        }
    }
}
