import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// A customer's history, newest first, as one read-only text that scrolls as a whole;
// each entry's line of date and kind in bold.
Page {
    id: page
    required property T.HistoryScreen screen
    readonly property T.Style style: T.Style {}

    readonly property string separator: "______________________"

    // The screen's text as rich text, line for line: a line opens an entry at the
    // start, after the separator and its empty line, and after a line that stands for
    // an unreadable row.
    function entriesAsRichText(text) {
        const escape = line => line.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        const lines = text.length > 0 ? text.split("\n") : []
        let opensEntry = true
        const shown = lines.map(line => {
            const isError = line.startsWith("ERROR :")
            const html = opensEntry && !isError && line.length > 0 ? "<b>" + escape(line) + "</b>"
                       : line === page.separator ? "<span style=\"color:#8a8a8a\">" + line + "</span>"
                       : escape(line)
            opensEntry = isError || line === page.separator || (opensEntry && line.length === 0)
            return html
        })
        // Blanks inside notes stay as written.
        return "<div style=\"white-space: pre-wrap\">" + shown.join("\n") + "</div>"
    }

    background: Rectangle { color: page.style.surface }

    header: T.HeaderBar {
        RowLayout {
            anchors.fill: parent
            spacing: 0
            T.HeaderTitle {
                text: page.screen.titleLabel.text
                Layout.leftMargin: 16
            }
            T.HeaderButton {
                objectName: "closeButton"
                iconName: "close"
                accessibleName: "Schließen"
                onClicked: page.screen.closeScreen()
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
            objectName: "historyMemo"
            Accessible.name: page.screen.titleLabel.text
            width: Math.min(vertScrollBox1.width, 760)
            x: (vertScrollBox1.width - width) / 2
            // At least 25 units a line, so the whole history scrolls.
            height: Math.max(contentHeight + topPadding + bottomPadding, page.screen.historyHeight)
            readOnly: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.RichText
            padding: page.style.margin
            font.pixelSize: 16
            color: page.style.text
            background: null
            text: page.entriesAsRichText(page.screen.historyMemo.text)
        }
    }
}
