MobileStatusView {
    loading: true
}
