// What a screen shows while it loads its data: one enlarged spinner, centred.
export function LoadingState() {
  return (
    <div className="empty-state">
      <span className="spinner" style={{ width: 28, height: 28, borderWidth: 3 }} />
    </div>
  );
}
