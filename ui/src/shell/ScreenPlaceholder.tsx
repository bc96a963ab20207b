// Stands in for a screen that is not built yet: the page frame with its title.
export function ScreenPlaceholder({ title }: { title: string }) {
  return (
    <div className="page-header">
      <div>
        <h1 className="page-title">{title}</h1>
      </div>
    </div>
  );
}
