// The test backend's check of a social login. With a social server (option
// `server`, tools/online/social_server.py) the token must be one that server
// answers "/me" for with the same id, as the real network's check asks the
// network; without one, the token must be the one the test config gives that id.
module.exports = function (options) {
  const tokens = (options && options.tokens) || {};
  const server = options && options.server;
  const refuse = () => {
    const Parse = require('parse/node').Parse;
    return Promise.reject(new Parse.Error(Parse.Error.OBJECT_NOT_FOUND, 'social login refused'));
  };
  return {
    async validateAuthData(authData) {
      const id = authData && String(authData.id || '');
      const token = authData && String(authData.access_token || '');
      if (!id || !token) return refuse();
      if (!server) {
        return Object.prototype.hasOwnProperty.call(tokens, id) && tokens[id] === token ? undefined : refuse();
      }
      try {
        const answer = await fetch(`${server}/me?fields=id`, {
          headers: { Authorization: `Bearer ${token}` },
          signal: AbortSignal.timeout(5000),
        });
        const me = answer.ok ? await answer.json() : null;
        if (me && String(me.id) === id) return undefined;
      } catch (e) {
        // An unreachable or garbled network refuses the login.
      }
      return refuse();
    },
    validateAppId() {
      return Promise.resolve();
    },
  };
};
