import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// The radius search: the radius (chosen, or typed and "suchen"), the search centre with
// the GPS switch, and below either the warning panel or the customers found, nearest
// first; a tap on one opens the route to that customer.
Page {
    id: page
    required property T.RadiusScreen screen
    readonly property T.Style style: T.Style {}
    readonly property int formWidth: Math.min(width - 2 * style.margin, 720)

    background: Rectangle { color: page.style.page }

    Keys.onBackPressed: event => event.accepted = page.screen.keyReleased(137)

    header: T.HeaderBar {
        RowLayout {
            anchors.fill: parent
            spacing: 0
            T.HeaderTitle {
                objectName: "header"
                text: page.screen.Header.text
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

    // The radius and the centre.
    Rectangle {
        id: searchBar
        width: parent.width
        height: searchColumn.height + 2 * page.style.gap + 8
        color: page.style.surface
        Rectangle {
            width: parent.width
            height: 1
            anchors.bottom: parent.bottom
            color: page.style.divider
        }
        Column {
            id: searchColumn
            width: page.formWidth
            x: (parent.width - width) / 2
            y: page.style.gap + 4
            spacing: page.style.gap
            RowLayout {
                width: parent.width
                spacing: page.style.gap
                T.Caption {
                    text: "Umkreis"
                }
                T.ChoiceField {
                    id: radius
                    objectName: "radiusEdit"
                    Accessible.name: "Umkreis in km"
                    editable: true
                    model: page.screen.radiusChoices
                    currentIndex: -1
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    Layout.preferredWidth: 120
                    Component.onCompleted: editText = page.screen.radiusEdit.text
                    onEditTextChanged: if (editText !== page.screen.radiusEdit.text) page.screen.radiusEdit.text = editText
                    onActivated: index => page.screen.radiusEdit.text = page.screen.radiusChoices[index]
                    onAccepted: page.screen.search()
                    // Closing the list searches, so choosing a radius needs no "suchen".
                    Connections {
                        target: radius.popup
                        function onClosed() { page.screen.radiusChoiceClosed() }
                    }
                    Connections {
                        target: page.screen.radiusEdit
                        function onTextChanged() {
                            if (radius.editText !== page.screen.radiusEdit.text)
                                radius.editText = page.screen.radiusEdit.text
                        }
                    }
                }
                Label {
                    text: "km"
                    font.pixelSize: 16
                    color: page.style.text
                }
                Item { Layout.fillWidth: true }
                T.ActionButton {
                    objectName: "searchButton"
                    text: page.screen.searchButton.text
                    iconName: "search"
                    onClicked: page.screen.search()
                }
            }
            Row {
                spacing: 6
                T.Caption {
                    text: page.screen.latitudeCaption.text
                    font.pixelSize: 14
                }
                Label {
                    objectName: "latitudeLabel"
                    text: page.screen.latitudeLabel.text
                    font.pixelSize: 14
                    color: page.style.text
                }
                Item { width: page.style.margin; height: 1 }
                T.Caption {
                    text: page.screen.longitudeCaption.text
                    font.pixelSize: 14
                }
                Label {
                    objectName: "longitudeLabel"
                    text: page.screen.longitudeLabel.text
                    font.pixelSize: 14
                    color: page.style.text
                }
            }
            // The GPS switch stays in reach above the list: a centre that follows the
            // device can be switched back to the configured one at any time.
            RowLayout {
                width: parent.width
                spacing: page.style.gap
                Label {
                    text: page.screen.gpsCaption.text
                    font.pixelSize: 15
                    font.bold: true
                    color: page.style.text
                }
                T.Toggle {
                    objectName: "gpsSwitch"
                    Accessible.name: page.screen.gpsCaption.text.replace(/:\s*$/, "")
                    checked: page.screen.gpsSwitch.checked
                    onToggled: {
                        page.screen.gpsSwitch.checked = checked
                        page.screen.gpsSwitched()
                        checked = Qt.binding(() => page.screen.gpsSwitch.checked)
                    }
                }
                BusyIndicator {
                    objectName: "gpsIndicator"
                    visible: page.screen.gpsIndicator.running
                    running: visible
                    Material.accent: page.style.primary
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                }
                Item { Layout.fillWidth: true }
            }
            Label {
                objectName: "gpsNote"
                visible: text.length > 0
                width: parent.width
                text: page.screen.gpsNote.text
                font.pixelSize: 14
                color: page.style.secondaryText
                elide: Text.ElideRight
            }
        }
    }

    // The warning panel.
    Flickable {
        objectName: "warningPanel"
        visible: page.screen.warningPanel.visible
        anchors.top: searchBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: width
        contentHeight: warning.height + 2 * page.style.margin
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Rectangle {
            id: warning
            width: page.formWidth
            x: (parent.width - width) / 2
            y: page.style.margin
            height: warningColumn.height + 32
            color: page.style.note
            radius: page.style.radius
            border.color: "#e9cf87"
            Rectangle {
                width: 4
                radius: 2
                color: page.style.noteBorder
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.margins: 6
            }
            Column {
                id: warningColumn
                x: 22
                y: 16
                width: parent.width - 38
                spacing: 12
                Label {
                    objectName: "warningLabel"
                    width: parent.width
                    text: page.screen.warningLabel.text.replace(/\r\n/g, "\n")
                    wrapMode: Text.Wrap
                    font.pixelSize: 16
                    color: page.style.text
                }
            }
        }
    }

    // The customers found.
    Item {
        visible: page.screen.resultGrid.visible
        anchors.top: searchBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Label {
            objectName: "noHits"
            visible: page.screen.resultGrid.rowCount === 0
            anchors.centerIn: parent
            text: "Keine Treffer"
            font.pixelSize: 18
            color: page.style.secondaryText
        }
        ListView {
            id: rows
            objectName: "resultGrid"
            // A readable width on wide windows, like the form above it.
            width: Math.min(parent.width, 720)
            x: (parent.width - width) / 2
            height: parent.height
            model: page.screen.resultGrid.rowCount
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}
            delegate: Rectangle {
                id: row
                required property int index
                // Re-read when the cells change: rowCount is notified with them.
                readonly property string distance: { page.screen.resultGrid.rowCount; return page.screen.resultGrid.cell(index, 0) }
                readonly property var lines: {
                    page.screen.resultGrid.rowCount
                    return page.screen.resultGrid.cell(index, 2).split("\r\n")
                }
                readonly property bool current: index === page.screen.resultGrid.selectedRow
                objectName: "row" + index
                Accessible.role: Accessible.ListItem
                Accessible.name: [row.distance + " km", row.lines[0].replace(/ *: *$/, ""), row.lines.length > 1 ? row.lines[1] : ""]
                                 .filter(part => part.trim().length > 0).join(", ")
                Accessible.selected: row.current
                Accessible.onPressAction: page.screen.resultRowSelected(row.index)
                width: ListView.view.width
                height: Math.max(50, texts.implicitHeight + 12)
                color: tap.pressed ? page.style.tintPressed
                     : current ? page.style.selected
                     : index % 2 === 0 ? page.style.surface : page.style.tint
                // Distance in a fifth of the width, address and name in the rest.
                Label {
                    objectName: "distance"
                    x: page.style.margin
                    width: row.width * 0.2 - page.style.margin
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.distance + " km"
                    font.pixelSize: 16
                    font.bold: true
                    color: page.style.primary
                    horizontalAlignment: Text.AlignRight
                    rightPadding: page.style.gap
                }
                Column {
                    id: texts
                    x: row.width * 0.2 + page.style.gap
                    width: row.width * 0.8 - page.style.gap - routeIcon.width - 4
                    anchors.verticalCenter: parent.verticalCenter
                    Label {
                        objectName: "address"
                        width: parent.width
                        text: row.lines[0].replace(/ *: *$/, "")
                        font.pixelSize: 16
                        color: page.style.text
                        // Town and street in full, on a second line where needed.
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "name"
                        width: parent.width
                        text: row.lines.length > 1 ? row.lines[1] : ""
                        font.pixelSize: 13
                        color: page.style.secondaryText
                        elide: Text.ElideRight
                    }
                }
                // The route picture says what a tap does; the whole row takes it.
                T.LinkButton {
                    id: routeIcon
                    iconName: "route"
                    accessibleName: "Route"
                    value: row.distance
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    width: 48
                    height: 48
                    onClicked: page.screen.resultRowSelected(row.index)
                }
                TapHandler {
                    id: tap
                    onTapped: page.screen.resultRowSelected(row.index)
                }
            }
        }
    }
}
