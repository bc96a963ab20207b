// The signed-in frame: the top bar above a main area that scrolls on its own.
import { Outlet } from 'react-router';
import { TopBar } from './TopBar';

export function AppLayout() {
  return (
    <div className="app-layout">
      <TopBar />
      <main className="main-content">
        <Outlet />
      </main>
    </div>
  );
}
