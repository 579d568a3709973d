import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// Customer screen: the list of all customers beside the card (landscape) or in a
// drawer over it (portrait), and the card with its call, text, mail and route buttons.
Page {
    id: page
    required property T.TKundenliste screen

    readonly property string iconPath: "qrc:/qt/qml/Traminor/src/app/icons/"
    readonly property bool docked: screen.MultiView1.docked
    // The drawer may show: portrait, and this screen open and in front.
    readonly property bool open: !docked && visible && screen.shown

    header: T.HeaderBar {
        RowLayout {
            anchors.fill: parent
            spacing: 0
            ToolButton {
                objectName: "listButton"
                visible: !page.docked
                icon.source: page.iconPath + "menu.svg"
                icon.color: "white"
                onClicked: page.screen.MultiView1.ShowMaster()
            }
            Label {
                objectName: "header"
                text: page.screen.Header.text
                color: "white"
                font.pixelSize: 20
                font.bold: true
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                TapHandler { onTapped: page.screen.HeaderClick() }
            }
            ToolButton {
                objectName: "newOrderButton"
                icon.source: page.iconPath + "auftraege.svg"
                icon.color: "white"
                onClicked: page.screen.Button12Click()
            }
            ToolButton {
                objectName: "newCustomerButton"
                icon.source: page.iconPath + "new-customer.svg"
                icon.color: "white"
                onClicked: page.screen.Button1Click()
            }
            ToolButton {
                objectName: "editButton"
                icon.source: page.iconPath + "edit.svg"
                icon.color: "white"
                onClicked: page.screen.Button17Click()
            }
            ToolButton {
                icon.source: page.iconPath + "close.svg"
                icon.color: "white"
                onClicked: page.screen.Button7Click()
            }
        }
    }

    // The side list; one instance lives either in the docked panel or in the drawer.
    Component {
        id: customerList
        ColumnLayout {
            spacing: 0
            TextField {
                objectName: "search"
                text: page.screen.lbKunden.searchBox.text
                leftPadding: 40
                inputMethodHints: Qt.ImhNoPredictiveText
                Layout.fillWidth: true
                Layout.preferredHeight: page.screen.lbKunden.searchBox.height
                onTextEdited: page.screen.lbKunden.searchBox.text = text
                onActiveFocusChanged: if (activeFocus) page.screen.lbKunden.searchBox.Enter()
                Image {
                    source: page.iconPath + "search.svg"
                    sourceSize.width: 20
                    sourceSize.height: 20
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            ListView {
                objectName: "customerList"
                model: page.screen.lbKunden.items
                clip: true
                reuseItems: true
                // Rows are cheap to build when they scroll in. Rows built ahead in the
                // background are asked for by position, and a search that shortens the
                // list while one is pending leaves the view cancelling a row that is gone.
                cacheBuffer: 0
                boundsBehavior: Flickable.StopAtBounds
                Layout.fillWidth: true
                Layout.fillHeight: true
                ScrollIndicator.vertical: ScrollIndicator {}
                delegate: Rectangle {
                    id: row
                    required property int index
                    required property string text
                    required property string detail
                    required property int tag
                    objectName: "customer" + index
                    width: ListView.view.width
                    height: page.screen.lbKunden.itemHeight
                    color: tap.pressed ? "#e8d5da" : (index % 2 === 0 ? "#ffffff" : "#f6eef0")
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 12
                        anchors.rightMargin: 8
                        Label {
                            width: parent.width
                            text: row.text
                            font.pixelSize: 16
                            elide: Text.ElideRight
                        }
                        Label {
                            width: parent.width
                            visible: row.detail.length > 0
                            text: row.detail
                            font.pixelSize: 12
                            color: "#666666"
                            elide: Text.ElideRight
                        }
                    }
                    MouseArea {
                        id: tap
                        anchors.fill: parent
                        onClicked: page.screen.lbKundenItemClick(row.tag)
                    }
                }
            }
        }
    }

    Pane {
        id: dockedPanel
        visible: page.docked
        width: visible ? Math.min(340, page.width * 0.4) : 0
        padding: 0
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        Material.elevation: 2
        Loader {
            anchors.fill: parent
            active: page.docked
            sourceComponent: customerList
        }
    }

    // Portrait: the list slides over the card. The drawer follows the side panel's
    // state while this screen is the one in front.
    Drawer {
        id: drawer
        objectName: "drawer"
        width: Math.min(360, page.width * 0.85)
        height: page.Window.height
        topPadding: 0
        bottomPadding: 0
        background: Rectangle { color: "white" }
        interactive: page.open
        visible: page.open && page.screen.MultiView1.opened
        onOpened: page.screen.MultiView1.ShowMaster()
        // Only a close by the user puts the list away; one that follows the layout or
        // another screen in front leaves the state as it is.
        onClosed: if (page.open) page.screen.MultiView1.HideMaster()
        Loader {
            anchors.fill: parent
            active: !page.docked
            sourceComponent: customerList
        }
    }

    component Caption: Label {
        color: "#888888"
        font.pixelSize: 12
        Layout.topMargin: 6
    }
    component Value: Label {
        property T.Label field
        text: field ? field.text : ""
        font.pointSize: field && field.fontSize > 0 ? field.fontSize : 12
        elide: Text.ElideRight
        Layout.fillWidth: true
    }
    component LinkButton: ToolButton {
        property string iconName
        icon.source: page.iconPath + iconName + ".svg"
        icon.color: "#8e2443"
    }
    component LinkRow: RowLayout {
        spacing: 0
        Layout.fillWidth: true
    }
    component MemoView: Label {
        property T.Memo memo
        visible: memo ? memo.visible : false
        text: memo ? memo.text : ""
        font.pointSize: memo && memo.fontSize > 0 ? memo.fontSize : 12
        wrapMode: Text.Wrap
        padding: 6
        Layout.fillWidth: true
        background: Rectangle { color: "#f7f7f7"; border.color: "#dddddd"; radius: 3 }
    }

    ScrollView {
        id: card
        objectName: "card"
        anchors.left: dockedPanel.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        contentWidth: availableWidth

        ColumnLayout {
            width: card.availableWidth - 32
            x: 16
            spacing: 0

            Label {
                objectName: "Lname"
                text: page.screen.Lname.text
                font.pointSize: (page.screen.Lname.fontSize > 0 ? page.screen.Lname.fontSize : 12) + 4
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.topMargin: 12
                Layout.bottomMargin: 4
            }

            Caption { text: page.screen.captions[0].text }
            LinkRow {
                Value { field: page.screen.ltel }
                LinkButton { objectName: "dialTel"; iconName: "call"; onClicked: page.screen.Button2Click() }
            }
            Caption { text: page.screen.captions[1].text }
            LinkRow {
                Value { field: page.screen.ltel2 }
                LinkButton { objectName: "dialTel2"; iconName: "call"; onClicked: page.screen.Button11Click() }
            }
            Caption { text: page.screen.captions[2].text }
            LinkRow {
                Value { field: page.screen.lhandy }
                LinkButton { objectName: "dialMobile"; iconName: "call"; onClicked: page.screen.Button10Click() }
                LinkButton { objectName: "textMobile"; iconName: "sms"; onClicked: page.screen.Button3Click() }
            }
            Caption { text: page.screen.captions[3].text }
            LinkRow {
                Value { field: page.screen.lmail }
                LinkButton { objectName: "mail"; iconName: "mail"; onClicked: page.screen.Button9Click() }
            }
            Caption { text: page.screen.captions[4].text }
            LinkRow {
                ColumnLayout {
                    spacing: 0
                    Layout.fillWidth: true
                    Value { field: page.screen.lstr }
                    Value { field: page.screen.lor }
                }
                LinkButton { objectName: "route"; iconName: "route"; onClicked: page.screen.Button8Click() }
            }
            Caption { text: page.screen.captions[5].text }
            Value { field: page.screen.lsel }
            Caption { text: page.screen.captions[6].text }
            Value { field: page.screen.lstat }
            Caption { text: page.screen.captions[7].text }
            Value { field: page.screen.laktj }
            Caption { text: page.screen.captions[8].text }
            Value { field: page.screen.lvorj }
            Caption { text: page.screen.captions[9].text }
            Value { field: page.screen.lvor2j }
            Caption { text: page.screen.captions[10].text }
            Value { field: page.screen.lkass }
            Caption { text: page.screen.captions[11].text }
            Value { field: page.screen.LRabatt }
            Caption { text: page.screen.captions[12].text }
            Value { field: page.screen.LTourenkuerzel }
            Caption { text: page.screen.captions[13].text }
            MemoView { objectName: "mBes"; memo: page.screen.mBes }
            Caption { text: page.screen.captions[14].text }
            MemoView { objectName: "mweg"; memo: page.screen.mweg; Layout.bottomMargin: 12 }
        }
    }

    footer: ToolBar {
        Material.background: "#f6eef0"
        Button {
            objectName: "historyButton"
            anchors.centerIn: parent
            text: page.screen.Button5.text
            icon.source: page.iconPath + "history.svg"
            flat: true
            onClicked: page.screen.Button5Click()
        }
    }
}
