// The test server's check of a social login: the token must be the one the test
// config gives that social id (the real social network is not reachable here).
module.exports = function (options) {
  const tokens = (options && options.tokens) || {};
  return {
    validateAuthData(authData) {
      const id = authData && String(authData.id || '');
      const token = authData && String(authData.access_token || '');
      if (id && Object.prototype.hasOwnProperty.call(tokens, id) && tokens[id] === token) {
        return Promise.resolve();
      }
      const Parse = require('parse/node').Parse;
      return Promise.reject(new Parse.Error(Parse.Error.OBJECT_NOT_FOUND, 'social login refused'));
    },
    validateAppId() {
      return Promise.resolve();
    },
  };
};
