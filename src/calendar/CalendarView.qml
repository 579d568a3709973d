import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// The month calendar: six weeks Monday to Sunday, each day with its appointments and
// open follow-ups; a swipe up or down (or the arrows) moves a month on or back. A tap
// on a day shows its entries in full, from where a new appointment is entered.
Page {
    id: page
    required property T.CalendarScreen screen
    readonly property T.Style style: T.Style {}
    readonly property bool dayView: screen.tabs.tabIndex === 1

    // The back key leaves the day view for the month; in the month view it closes the
    // screen, as everywhere.
    focus: true
    Keys.onBackPressed: event => event.accepted = page.screen.keyReleased(137)

    background: Rectangle { color: page.style.page }

    header: T.HeaderBar {
        RowLayout {
            anchors.fill: parent
            spacing: 0
            T.HeaderTitle {
                text: page.screen.Header.text
                Layout.leftMargin: 16
            }
            T.HeaderButton {
                objectName: "previousMonth"
                visible: page.screen.previousMonthButton.visible
                iconName: "back"
                accessibleName: "Vorheriger Monat"
                onClicked: page.screen.showPreviousMonth()
            }
            T.HeaderButton {
                objectName: "nextMonth"
                visible: page.screen.nextMonthButton.visible
                iconName: "forward"
                accessibleName: "Nächster Monat"
                onClicked: page.screen.showNextMonth()
            }
            T.HeaderButton {
                objectName: "monthView"
                iconName: "kalender"
                accessibleName: "Monatsansicht"
                onClicked: page.screen.backToMonth()
            }
            T.HeaderButton {
                objectName: "newAppointment"
                visible: page.screen.newAppointmentButton.visible
                iconName: "add"
                accessibleName: "Neuer Termin"
                onClicked: page.screen.newAppointment()
            }
            T.HeaderButton {
                objectName: "closeButton"
                iconName: "close"
                accessibleName: "Schließen"
                onClicked: page.screen.closeScreen()
            }
        }
    }

    // The panel that holds the two tabs: the caption strip of the tab on show, then
    // the month grid or the day's entries.
    Item {
        id: panel
        anchors.fill: parent
        onWidthChanged: page.screen.layOut(width, height, tabStrip.height)
        onHeightChanged: page.screen.layOut(width, height, tabStrip.height)
        Component.onCompleted: page.screen.layOut(width, height, tabStrip.height)

        Rectangle {
            id: tabStrip
            width: parent.width
            height: 44
            color: page.style.tint
            Label {
                objectName: "tabCaption"
                anchors.centerIn: parent
                text: (page.dayView ? page.screen.dayTab.text : page.screen.monthTab.text).trim()
                color: page.style.text
                font.pixelSize: 18
                font.bold: true
            }
        }

        // Month view.
        Item {
            id: month
            objectName: "monthGrid"
            visible: !page.dayView
            anchors.top: tabStrip.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true

            readonly property real gridWidth: page.screen.weekdayWidth * 5 + page.screen.weekendWidth * 2
            function columnWidth(column) {
                return column < 5 ? page.screen.weekdayWidth : page.screen.weekendWidth
            }

            Column {
                id: grid
                x: Math.max(0, (month.width - month.gridWidth) / 2)
                Row {
                    Repeater {
                        model: page.screen.columnHeaders
                        delegate: Label {
                            required property int index
                            required property string modelData
                            width: month.columnWidth(index)
                            height: 28
                            text: modelData
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: 13
                            font.bold: true
                            color: page.style.secondaryText
                        }
                    }
                }
                Grid {
                    columns: 7
                    Repeater {
                        model: page.screen.cells
                        delegate: Rectangle {
                            required property int index
                            required property var modelData
                            objectName: "cell" + index
                            // A screen reader reaches each day on its own: the date in
                            // words, then the day's entries.
                            Accessible.role: Accessible.Button
                            Accessible.name: [modelData.spokenDate].concat(modelData.text.split("\n").slice(1)).join(", ")
                            Accessible.onPressAction: page.screen.cellSelected(index % 7, Math.floor(index / 7))
                            width: month.columnWidth(index % 7)
                            height: page.screen.rowHeight
                            color: modelData.background
                            border.color: page.style.divider
                            border.width: 1
                            clip: true
                            Text {
                                x: 3
                                y: 2
                                text: modelData.text
                                color: modelData.textColor
                                font.pointSize: 8
                                wrapMode: Text.NoWrap
                            }
                        }
                    }
                }
            }

            // Taps choose a day; a swipe up shows the next month, a swipe down the one
            // before.
            MouseArea {
                id: touch
                objectName: "monthTouch"
                // The days name themselves and take a screen reader's press.
                Accessible.ignored: true
                x: grid.x
                y: grid.y + 28
                width: month.gridWidth
                height: page.screen.rowHeight * 6
                property point start
                onPressed: mouse => start = Qt.point(mouse.x, mouse.y)
                onReleased: mouse => {
                    const dx = mouse.x - start.x
                    const dy = mouse.y - start.y
                    if (Math.abs(dy) >= 40 && Math.abs(dy) > Math.abs(dx))
                        page.screen.monthSwiped(dy < 0 ? T.CalendarScreen.SwipeUp : T.CalendarScreen.SwipeDown)
                    else if (Math.abs(dx) >= 40)
                        page.screen.monthSwiped(dx < 0 ? T.CalendarScreen.SwipeLeft : T.CalendarScreen.SwipeRight)
                    else
                        page.selectAt(mouse.x, mouse.y)
                }
            }
        }

        // Day view.
        Flickable {
            id: day
            objectName: "dayView"
            visible: page.dayView && !page.emptyDay
            anchors.top: tabStrip.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            contentWidth: width
            contentHeight: dayText.height + 2 * page.style.margin
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}

            Rectangle {
                width: Math.min(day.width - 2 * page.style.margin, 760)
                x: (day.width - width) / 2
                y: page.style.margin
                height: dayText.height
                color: page.style.surface
                radius: page.style.radius
                border.color: page.style.divider
                Label {
                    id: dayText
                    objectName: "dayEntries"
                    width: parent.width
                    padding: page.style.margin
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    font.pixelSize: 16
                    color: page.style.text
                    text: page.entriesAsRichText(page.screen.dayEntries.lines)
                }
            }
        }

        T.EmptyState {
            objectName: "emptyDay"
            visible: page.dayView && page.emptyDay
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * page.style.margin, 420)
            iconName: "kalender"
            text: "Keine Termine an diesem dayTab"
            actionText: "Neuer Termin"
            actionIcon: "add"
            onAction: page.screen.newAppointment()
        }
    }

    readonly property bool emptyDay: screen.dayEntries.lines.join("").trim().length === 0

    function selectAt(x, y) {
        const row = Math.floor(y / page.screen.rowHeight)
        let column = 0
        let left = 0
        while (column < 6 && x >= left + month.columnWidth(column)) {
            left += month.columnWidth(column)
            ++column
        }
        page.screen.cellSelected(column, Math.min(row, 5))
    }

    // The day's entries line for line; each entry's time line in bold.
    function entriesAsRichText(items) {
        const escape = line => line.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        const lines = items.join("\r\n").split("\r\n")
        return lines.map(line => /^\d+:\d+ - \d+:\d+/.test(line) ? "<b>" + escape(line) + "</b>" : escape(line))
                    .join("<br>")
    }
}
