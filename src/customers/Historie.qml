import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// A customer's history, newest first, as one read-only text that scrolls as a whole.
Page {
    id: page
    required property T.TKHistorie screen

    header: T.HeaderBar {
        RowLayout {
            anchors.fill: parent
            Label {
                text: page.screen.Label9.text
                color: "white"
                font.pixelSize: 20
                font.bold: true
                Layout.leftMargin: 16
                Layout.fillWidth: true
            }
            ToolButton {
                objectName: "closeButton"
                icon.source: "qrc:/qt/qml/Traminor/src/app/icons/close.svg"
                icon.color: "white"
                onClicked: page.screen.Button1Click()
            }
        }
    }

    Flickable {
        id: vertScrollBox1
        anchors.fill: parent
        contentWidth: width
        contentHeight: history.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        TextArea {
            id: history
            objectName: "mHist"
            width: vertScrollBox1.width
            // At least 25 units a line, so the whole history scrolls.
            height: Math.max(contentHeight + topPadding + bottomPadding, page.screen.mHistHeight)
            readOnly: true
            wrapMode: TextEdit.Wrap
            padding: 16
            background: null
            text: page.screen.mHist.text
        }
    }
}
