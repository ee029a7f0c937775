MobileStatusView {
    icon: "person_search"
    iconSize: 40
}
