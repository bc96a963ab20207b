// The signed-in frame: the top bar above a main area that scrolls on its own.
// It mounts once per signed-in session, which is when the analysis jobs the
// core kept from an earlier start are resumed; while it is mounted, a return
// to the window after a checkout reads the balance again.
import { useEffect } from 'react';
import { Outlet } from 'react-router';
import { getAccessToken } from '../stores/AuthContext';
import { useManuscriptStore } from '../stores/manuscriptStore';
import { TopBar } from './TopBar';
import { useBalanceOnReturn } from './useBalanceOnReturn';

export function AppLayout() {
  useBalanceOnReturn();
  useEffect(() => {
    void useManuscriptStore.getState().resumeKeptAnalyses(getAccessToken());
  }, []);
  return (
    <div className="app-layout">
      <TopBar />
      <main className="main-content">
        <Outlet />
      </main>
    </div>
  );
}
